// A table of texts: ColCount x RowCount cells, the first FixedRows rows (and
// FixedCols columns) drawn as headings. With goEditing the user edits a cell
// in place: F2, Enter, a double click or typing opens it, Enter keeps and Esc
// drops the text. The rows scroll when they do not fit.
//
// In a build with test hooks the window's text (WM_GETTEXT) is the whole
// table (TableText), so that tests in another process can read it.
#pragma once

#include "forms/control.h"
#include "forms/inplace_edit.h"

#include <string>
#include <vector>

namespace forms {

using TGridOptions = unsigned;
constexpr TGridOptions goGridLines = 1;
constexpr TGridOptions goEditing = 2;

class TStringGrid : public TControl {
public:
    explicit TStringGrid(TControl& parent);

    int ColCount() const { return colCount_; }
    void SetColCount(int count);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);

    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int height);
    int ColWidth(int col) const;
    void SetDefaultColWidth(int width);

    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options) { options_ = options; }

    // Empty outside the table.
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);

    // The selected cell.
    int Col() const { return col_; }
    int Row() const { return row_; }
    void Select(int col, int row);

    // The cells, separated by tabs, the rows by CR LF.
    std::wstring TableText() const;

    void ScaleBy(int m, int d) override;

protected:
    void CreateParams(TCreateParams& params) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void EraseBackground(HDC dc) override;
    void PaintWindow(HDC dc) override;

private:
    int VisibleRows() const;
    int LastTopRow() const;
    bool CellRect(int col, int row, RECT& rect) const;
    bool CellAt(int x, int y, int& col, int& row) const;
    void ScrollTo(int topRow);
    void UpdateScrollBar();
    void KeyDown(WORD key);
    void StartEdit(const std::wstring* typed);
    void EditDone(bool keep, WORD key);

    int colCount_ = 5;
    int rowCount_ = 5;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int rowHeight_ = 24;
    int defaultColWidth_ = 64;
    std::vector<int> colWidths_;
    std::vector<std::vector<std::string>> cells_; // [row][col]
    TGridOptions options_ = goGridLines;
    int col_ = 1;
    int row_ = 1;
    int topRow_ = 1; // first scrolling row shown
    TInplaceEdit editor_;
};

} // namespace forms
