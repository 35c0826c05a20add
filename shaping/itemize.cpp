#include "shaping/itemize.h"

#include <algorithm>
#include <new>

std::vector<SCRIPT_ITEM> Itemize(const std::wstring& text, bool baseRtl, ItemizeCall itemize)
{
    SCRIPT_CONTROL control = {};
    SCRIPT_STATE state = {};
    state.uBidiLevel = baseRtl ? 1 : 0;
    // The platform wants room for one more item than it fills; text.size()
    // items are the most it can fill.
    const std::size_t largest = text.size() + 2;
    std::vector<SCRIPT_ITEM> items(std::max<std::size_t>(16, text.size() / 4 + 2));
    for (;;) {
        int count = 0;
        const HRESULT hr = itemize(text.c_str(), static_cast<int>(text.size()), static_cast<int>(items.size()) - 1,
                                   &control, &state, items.data(), &count);
        if (SUCCEEDED(hr)) {
            items.resize(static_cast<std::size_t>(count) + 1);
            return items;
        }
        if (hr != E_OUTOFMEMORY)
            return {};
        if (items.size() >= largest)
            throw std::bad_alloc(); // more room cannot help
        items.resize(largest);
    }
}
