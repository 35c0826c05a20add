#include "shaping/line_breaks.h"

#include <windows.h>
#include <usp10.h>

bool WordCuts(const std::wstring& text, std::vector<int32_t>* cuts)
{
    cuts->clear();
    const int length = static_cast<int>(text.size());
    if (length == 0)
        return true;
    // At most one item per character, and room for the one more it fills.
    std::vector<SCRIPT_ITEM> items(static_cast<std::size_t>(length) + 2);
    SCRIPT_CONTROL control = {};
    SCRIPT_STATE state = {};
    int count = 0;
    if (FAILED(ScriptItemize(text.c_str(), length, length + 1, &control, &state, items.data(), &count)))
        return false;
    std::vector<SCRIPT_LOGATTR> attributes(static_cast<std::size_t>(length));
    for (int i = 0; i < count; ++i) {
        const int start = items[i].iCharPos, end = items[i + 1].iCharPos;
        if (end > start &&
            FAILED(ScriptBreak(text.c_str() + start, end - start, &items[i].a, attributes.data() + start)))
            return false;
    }
    // A break opportunity before i ends the prefix [0, i); each item's first
    // character gets one only from the rules, which ScriptBreak applies
    // within its item: a space before it still tells.
    for (int i = 1; i < length; ++i) {
        const bool opportunity = attributes[static_cast<std::size_t>(i)].fSoftBreak ||
                                 attributes[static_cast<std::size_t>(i - 1)].fWhiteSpace;
        if (!opportunity)
            continue;
        int end = i;
        while (end > 0 && attributes[static_cast<std::size_t>(end - 1)].fWhiteSpace)
            --end;
        if (end > 0 && (cuts->empty() || cuts->back() < end))
            cuts->push_back(end);
    }
    return true;
}
