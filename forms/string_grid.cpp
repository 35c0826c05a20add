/*
 * Draws and edits a table of strings held in cells_, row by row. The first fixedRows_ rows and
 * fixedCols_ columns are headings; the other rows scroll, with topRow_ the first one shown, while
 * columns do not scroll. CellRect and CellAt convert between cells and pixels for painting, clicks
 * and placing the editor. Keys and clicks go through Select, which clamps the cell and scrolls it
 * into view, and StartEdit lays the one shared editor over it until EditDone stores the text.
 */
#include "forms/string_grid.h"

#include "forms/test_hooks.h"
#include "gdi/plain_owners.h"

#include <windowsx.h>

#include <algorithm>

namespace forms {

namespace {

// A row or column takes up its own size plus this line, so a row 24 high has a pitch of 25.
constexpr int GridLineWidth = 1;

} // namespace

TStringGrid::TStringGrid(TControl& parent) : TControl(&parent), editor_(*this)
{
    SetColor(clWindow);
    // The default counts go through the setters so that cells_ and colWidths_ get their sizes.
    SetRowCount(rowCount_);
    SetColCount(colCount_);
    editor_.SetAutoSelect(true);
    editor_.OnDone = [this](bool keep, WORD key) { EditDone(keep, key); };
}

void TStringGrid::SetColCount(int count)
{
    colCount_ = std::max(1, count);
    colWidths_.resize(static_cast<size_t>(colCount_), defaultColWidth_);
    // Each row must hold colCount_ strings, because painting and TableText index them without a
    // check. Columns cut off lose their text.
    for (auto& row : cells_)
        row.resize(static_cast<size_t>(colCount_));
    col_ = std::min(std::max(col_, fixedCols_), colCount_ - 1);
    Invalidate();
}

void TStringGrid::SetRowCount(int count)
{
    rowCount_ = std::max(1, count);
    cells_.resize(static_cast<size_t>(rowCount_), std::vector<std::string>(static_cast<size_t>(colCount_)));
    row_ = std::min(std::max(row_, fixedRows_), rowCount_ - 1);
    // With 5 rows visible, cutting 20 rows to 10 lowers the last useful top row from 15 to 5, and
    // a grid scrolled to 12 moves back to 5.
    topRow_ = std::max(fixedRows_, std::min(topRow_, LastTopRow()));
    UpdateScrollBar();
    Invalidate();
}

void TStringGrid::SetFixedRows(int count)
{
    // At least one row stays free for the selection: asking for 9 fixed rows out of 5 gives 4.
    fixedRows_ = std::max(0, std::min(count, rowCount_ - 1));
    row_ = std::max(row_, fixedRows_);
    topRow_ = std::max(topRow_, fixedRows_);
    Invalidate();
}

void TStringGrid::SetFixedCols(int count)
{
    fixedCols_ = std::max(0, std::min(count, colCount_ - 1));
    col_ = std::max(col_, fixedCols_);
    Invalidate();
}

void TStringGrid::SetDefaultRowHeight(int height)
{
    // VisibleRows and CellAt divide by the height plus the line, which must stay above zero.
    rowHeight_ = std::max(1, height);
    UpdateScrollBar();
    Invalidate();
}

int TStringGrid::ColWidth(int col) const
{
    return col >= 0 && col < colCount_ ? colWidths_[static_cast<size_t>(col)] : 0;
}

void TStringGrid::SetDefaultColWidth(int width)
{
    defaultColWidth_ = width;
    // Existing columns lose any width of their own, and columns added later start with this one.
    std::fill(colWidths_.begin(), colWidths_.end(), width);
    Invalidate();
}

std::string TStringGrid::Cell(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return {};
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void TStringGrid::SetCell(int col, int row, const std::string& text)
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return;
    cells_[static_cast<size_t>(row)][static_cast<size_t>(col)] = text;
    RECT rect;
    // A cell scrolled out of view needs no repaint now; it is drawn from cells_ when it comes into
    // view.
    if (HandleAllocated() && CellRect(col, row, rect))
        InvalidateRect(Handle(), &rect, TRUE);
}

void TStringGrid::Select(int col, int row)
{
    // Callers may pass a cell outside the grid, as KeyDown does at the edges; it stops at the
    // nearest selectable one.
    col = std::min(std::max(col, fixedCols_), colCount_ - 1);
    row = std::min(std::max(row, fixedRows_), rowCount_ - 1);
    col_ = col;
    row_ = row;
    // Scrolls no further than needed: with rows 1 to 5 in view, selecting 8 makes 4 the top row,
    // so 8 is the last whole row shown.
    if (row_ < topRow_)
        ScrollTo(row_);
    else if (row_ >= topRow_ + VisibleRows())
        ScrollTo(row_ - VisibleRows() + 1);
    Invalidate();
}

void TStringGrid::ScaleBy(int m, int d)
{
    // MulDiv rounds to the nearest: a height of 24 scaled by 120/96 becomes 30.
    rowHeight_ = MulDiv(rowHeight_, m, d);
    defaultColWidth_ = MulDiv(defaultColWidth_, m, d);
    for (int& width : colWidths_)
        width = MulDiv(width, m, d);
    TControl::ScaleBy(m, d);
}

// The whole table, headings included, with tabs between cells and line breaks between rows: two
// rows of two read "a\tb\r\nc\td".
std::wstring TStringGrid::TableText() const
{
    std::wstring text;
    for (int row = 0; row < rowCount_; ++row) {
        if (row > 0)
            text += L"\r\n";
        for (int col = 0; col < colCount_; ++col) {
            if (col > 0)
                text += L'\t';
            text += Widen(cells_[static_cast<size_t>(row)][static_cast<size_t>(col)]);
        }
    }
    return text;
}

int TStringGrid::VisibleRows() const
{
    const int scrolling = ClientHeight() - fixedRows_ * (rowHeight_ + GridLineWidth);
    // Counts whole rows below the headings: a client height of 130 with one heading and a pitch of
    // 25 gives 105 / 25 = 4. The minimum of 1 keeps paging moving in a very low window.
    return std::max(1, scrolling / (rowHeight_ + GridLineWidth));
}

int TStringGrid::LastTopRow() const
{
    return std::max(fixedRows_, rowCount_ - VisibleRows());
}

bool TStringGrid::CellRect(int col, int row, RECT& rect) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return false;
    // One row more than VisibleRows is let through, for the row cut off by the bottom edge.
    if (row >= fixedRows_ && (row < topRow_ || row >= topRow_ + VisibleRows() + 1))
        return false;
    int x = 0;
    for (int c = 0; c < col; ++c)
        x += ColWidth(c) + GridLineWidth;
    // With one heading row and topRow_ 5, row 7 is the fourth shown, index 3, and starts at y = 75
    // for a pitch of 25.
    const int shownRow = row < fixedRows_ ? row : fixedRows_ + (row - topRow_);
    const int y = shownRow * (rowHeight_ + GridLineWidth);
    rect = RECT{x, y, x + ColWidth(col), y + rowHeight_};
    return true;
}

// The reverse of CellRect. A point on a grid line belongs to the cell left of it or above it. col
// and row are written even when the answer is false, so use them only after true.
bool TStringGrid::CellAt(int x, int y, int& col, int& row) const
{
    const int pitch = rowHeight_ + GridLineWidth;
    const int shownRow = y / pitch;
    row = shownRow < fixedRows_ ? shownRow : topRow_ + (shownRow - fixedRows_);
    int left = 0;
    for (col = 0; col < colCount_; ++col) {
        const int right = left + ColWidth(col) + GridLineWidth;
        if (x < right)
            break;
        left = right;
    }
    // Division rounds toward zero, so y = -5 would pass as row 0 without its own test.
    return x >= 0 && y >= 0 && col < colCount_ && row < rowCount_;
}

void TStringGrid::ScrollTo(int topRow)
{
    topRow = std::max(fixedRows_, std::min(topRow, LastTopRow()));
    if (topRow == topRow_)
        return;
    topRow_ = topRow;
    UpdateScrollBar();
    Invalidate();
}

void TStringGrid::UpdateScrollBar()
{
    if (!HandleAllocated())
        return;
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The system stops the thumb at nMax - nPage + 1, which agrees with LastTopRow: for 20 rows
    // with 5 visible, 19 - 5 + 1 = 15.
    info.nMin = fixedRows_;
    info.nMax = rowCount_ - 1;
    info.nPage = static_cast<UINT>(VisibleRows());
    info.nPos = topRow_;
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

void TStringGrid::CreateParams(TCreateParams& params)
{
    TControl::CreateParams(params);
    params.style |= WS_TABSTOP | WS_VSCROLL;
    params.exStyle = WS_EX_CLIENTEDGE;
}

// PaintWindow fills the whole client area itself, so erasing first would only flicker.
void TStringGrid::EraseBackground(HDC) {}

void TStringGrid::PaintWindow(HDC dc)
{
    RECT client;
    GetClientRect(Handle(), &client);
    ::FillRect(dc, &client, ColorBrush());
    const gdi::TSelection font(dc, ShownFont().Handle());
    SetBkMode(dc, TRANSPARENT);
    const bool focused = GetFocus() == Handle();
    // The pen is declared before its selection and so is destroyed after it; GDI must not delete a
    // pen still selected.
    const gdi::TPenOwner linePen(CreatePen(PS_SOLID, GridLineWidth, GetSysColor(COLOR_BTNFACE)));
    const gdi::TSelection pen(dc, linePen.get());
    for (int row = 0; row < rowCount_; ++row) {
        for (int col = 0; col < colCount_; ++col) {
            RECT cell;
            // The loops run over all cells, and those scrolled away or below the window are
            // dropped here.
            if (!CellRect(col, row, cell) || cell.top > client.bottom)
                continue;
            const bool fixed = row < fixedRows_ || col < fixedCols_;
            const bool selected = !fixed && col == col_ && row == row_;
            COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
            if (fixed) {
                ::FillRect(dc, &cell, GetSysColorBrush(COLOR_BTNFACE));
                RECT edge = cell;
                DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
            } else if (selected) {
                ::FillRect(dc, &cell, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
                if (focused)
                    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
            }
            SetTextColor(dc, text);
            RECT inner = {cell.left + 2, cell.top, cell.right - 2, cell.bottom};
            const std::wstring value = Widen(cells_[static_cast<size_t>(row)][static_cast<size_t>(col)]);
            DrawTextW(dc, value.c_str(), static_cast<int>(value.size()), &inner,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            if (options_ & goGridLines) {
                // The lines run just right of and below the cell, in the pixel CellRect leaves
                // free. LineTo omits its end point, hence the extra width.
                MoveToEx(dc, cell.right, cell.top, nullptr);
                LineTo(dc, cell.right, cell.bottom + GridLineWidth);
                MoveToEx(dc, cell.left, cell.bottom, nullptr);
                LineTo(dc, cell.right + GridLineWidth, cell.bottom);
            }
        }
    }
}

void TStringGrid::KeyDown(WORD key)
{
    switch (key) {
    case VK_UP: Select(col_, row_ - 1); break;
    case VK_DOWN: Select(col_, row_ + 1); break;
    case VK_LEFT: Select(col_ - 1, row_); break;
    case VK_RIGHT: Select(col_ + 1, row_); break;
    case VK_PRIOR: Select(col_, row_ - VisibleRows()); break;
    case VK_NEXT: Select(col_, row_ + VisibleRows()); break;
    case VK_HOME: Select(col_, fixedRows_); break;
    case VK_END: Select(col_, rowCount_ - 1); break;
    case VK_F2:
    case VK_RETURN: StartEdit(nullptr); break;
    }
}

// With typed null the cell's present text is edited; otherwise the typed text replaces it. Nothing
// happens when editing is off or the selected cell is scrolled out of view, as the wheel can leave
// it.
void TStringGrid::StartEdit(const std::wstring* typed)
{
    RECT cell;
    if (!(options_ & goEditing) || !CellRect(col_, row_, cell))
        return;
    editor_.SetText(typed ? Narrow(*typed) : Cell(col_, row_));
    editor_.SetBounds(cell.left, cell.top, cell.right - cell.left + GridLineWidth,
                      cell.bottom - cell.top + GridLineWidth);
    editor_.SetVisible(true);
    SetFocus(editor_.Handle());
    const LPARAM end = static_cast<LPARAM>(GetWindowTextLengthW(editor_.Handle()));
    // After a typed character the caret stands behind it, so the next one is appended; existing
    // text is selected whole, so typing replaces it.
    SendMessageW(editor_.Handle(), EM_SETSEL, typed ? end : 0, end);
}

void TStringGrid::EditDone(bool keep, WORD key)
{
    // Storing comes first, because an Up or Down key below moves col_ and row_ to another cell.
    if (keep)
        SetCell(col_, row_, editor_.Text());
    // Key 0 leaves the focus where it is.
    if (key != 0)
        SetFocus(Handle());
    if (key == VK_UP || key == VK_DOWN)
        KeyDown(key);
    Invalidate();
}

LRESULT TStringGrid::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: {
        // Enter opens the cell instead of pressing the form's default button.
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        // Without these codes dialog navigation would use the arrow keys to move between controls.
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN)
            code |= DLGC_WANTMESSAGE;
        return code;
    }
#ifdef RW_TEST_HOOKS
    case WM_GETTEXTLENGTH:
    case WM_GETTEXT: {
        LRESULT result = 0;
        test_hooks::AnswerTextQuery(TableText(), message, wParam, lParam, result);
        return result;
    }
#endif
    case WM_SIZE: {
        const LRESULT result = TControl::WndProc(message, wParam, lParam);
        // A taller window can show more rows, so the top row may have to move back. ScrollTo
        // returns early if it does not, yet the bar's page size has changed, hence the separate
        // update.
        ScrollTo(topRow_);
        UpdateScrollBar();
        return result;
    }
    case WM_SETFOCUS:
    // The selected cell's colours depend on the focus.
    case WM_KILLFOCUS: Invalidate(); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        int col = 0, row = 0;
        // Read before SetFocus, so that the click which brings the focus to the grid only selects;
        // a further click on the same cell opens it.
        const bool wasSelected = GetFocus() == Handle();
        SetFocus(Handle());
        if (CellAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), col, row) && col >= fixedCols_ && row >= fixedRows_) {
            const bool same = col == col_ && row == row_;
            Select(col, row);
            if (message == WM_LBUTTONDBLCLK || (same && wasSelected))
                StartEdit(nullptr);
        }
        return 0;
    }
    case WM_KEYDOWN: KeyDown(static_cast<WORD>(wParam)); return 0;
    case WM_CHAR:
        // Control characters such as Escape and Backspace do not start an edit.
        if (wParam >= L' ') {
            const std::wstring typed(1, static_cast<wchar_t>(wParam));
            StartEdit(&typed);
            return 0;
        }
        break;
    // One notch of 120 moves three rows, up when positive; ScrollTo limits the result.
    case WM_MOUSEWHEEL: ScrollTo(topRow_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3); return 0;
    case WM_VSCROLL: {
        if (lParam != 0)
            break; // a scroll bar control's, not ours
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(Handle(), SB_VERT, &info);
        int top = topRow_;
        switch (LOWORD(wParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= VisibleRows(); break;
        case SB_PAGEDOWN: top += VisibleRows(); break;
        case SB_THUMBTRACK:
        // nTrackPos has 32 bits, while the position in wParam has only 16 and would wrap in a long
        // table.
        case SB_THUMBPOSITION: top = info.nTrackPos; break;
        }
        ScrollTo(top);
        return 0;
    }
    }
    return TControl::WndProc(message, wParam, lParam);
}

} // namespace forms
