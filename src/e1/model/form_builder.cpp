/*
 * Builds the controls and labels of the E1 form from Cell descriptions. Free helpers make Cells
 * (A, I, T, Named) and wrap them with behaviour, each taking a copy and returning the changed one.
 * FormBuilder then places them: BeginPage resets the line cursor `y` and the hidden strip, the
 * layout methods draw labels and advance `y`, and Boxed and Add turn each Cell into a FormControl
 * on the current page. Controls and labels accumulate until TakeControls and TakeLabels move them
 * out.
 */
#include "e1/model/form_builder.h"

#include <algorithm>
#include <cstdio>

#include "records/e1_record.h"
#include "records/record_field.h"

namespace kestrana::formlayout {

namespace {

// A box that holds a value of the declaration.
bool IsValueKind(ControlKind kind) {
    // Buttons and pictures are left out, so by default they neither raise the changed mark nor
    // take the window's keys.
    return kind == ControlKind::Real || kind == ControlKind::Int || kind == ControlKind::AFM ||
           kind == ControlKind::Text || kind == ControlKind::Check;
}

// A whole-number box takes what the file keeps of it: a field of the record
// by the field's size, a code entry (a 6-byte real) any 32-bit number.
WholeRange RangeOfBox(const std::string& name) {
    // A name found among the record's fields takes that field's range; any other name, such as a
    // code box's, falls back to the 32-bit range.
    const RecordField* f = FindField(E1Fields(), name);
    return f ? RangeOfField(f->kind) : kInt32Range;
}

Cell OfKind(std::string name, ControlKind kind) {
    Cell c;
    c.name = std::move(name);
    c.kind = kind;
    // Both flags start from the kind alone; Quiet and OwnKeys can clear them afterwards.
    c.marksModified = c.navigationKeys = IsValueKind(kind);
    return c;
}

}  // namespace

Cell A(int code, int tag) {
    Cell c = OfKind(CodeBoxName(code), ControlKind::Real);
    c.code = code;
    // For a category amount the tag carries the code of the hidden box that keeps the choice.
    c.tag = tag;
    return c;
}

Cell I(int code) {
    // Built through A and then retyped, so it keeps A's name and flags, a tag of 0 and the default
    // width of 0.
    Cell c = A(code);
    c.kind = ControlKind::Int;
    return c;
}

Cell T(int code, std::string caption) {
    Cell c = OfKind(CodeBoxName(code, true), ControlKind::Check);
    c.code = code;
    c.caption = std::move(caption);
    return c;
}

Cell Named(std::string name, ControlKind kind, int maxLength, int width) {
    Cell c = OfKind(std::move(name), kind);
    c.maxLength = maxLength;
    c.width = width;
    return c;
}

// Its empty name makes Rows skip the slot, so no control is added.
Cell None() { return Cell{}; }

Cell CategoryAmount(int code, int categoryCode) { return OnLeave(A(code, categoryCode), Calculator::IncomeCategory); }

Cell OnLeave(Cell c, Calculator calculator) {
    c.onLeave = calculator;
    return c;
}

Cell OnClick(Cell c, Calculator calculator) {
    c.onClick = calculator;
    return c;
}

Cell Quiet(Cell c) {
    c.marksModified = false;
    return c;
}

Cell OwnKeys(Cell c) {
    c.navigationKeys = false;
    return c;
}

Cell Titled(Cell c, std::string title) {
    c.title = std::move(title);
    return c;
}

Cell ExpandsYear(Cell c) {
    c.expandsYear = true;
    return c;
}

Cell CarLegend(Cell c) {
    c.showsCarLegend = true;
    return c;
}

Cell Captioned(Cell c, std::string pageCaption) {
    c.pageCaption = std::move(pageCaption);
    return c;
}

Row Pair(std::string caption, Cell t, Cell s) { return Row{std::move(caption), std::move(t), std::move(s)}; }

// The spouse's box takes the next code: AmountPair with 11 gives boxes 011 and 012. TickPair gives
// both ticks the same caption.
Row AmountPair(std::string caption, int oddCode) { return Pair(std::move(caption), A(oddCode), A(oddCode + 1)); }

Row TickPair(std::string caption, int oddCode, std::string tickCaption) {
    return Pair(std::move(caption), T(oddCode, tickCaption), T(oddCode + 1, tickCaption));
}

int DefaultWidth(ControlKind kind) {
    switch (kind) {
        case ControlKind::Real: return kAmountW;
        case ControlKind::Int: return 56;
        case ControlKind::AFM: return 96;
        case ControlKind::Text: return 120;
        case ControlKind::Check: return kTickW;
        case ControlKind::Button: return kTickW;
        case ControlKind::Picture: return 120;
    }
    // Reached only by a value outside the enum, since the switch names every kind.
    return kAmountW;
}

void FormBuilder::BeginPage(int page) {
    // Called before a page's boxes are added; the hidden strip restarts at the margin on each
    // page.
    page_ = page;
    y = kMargin;
    hiddenX_ = kMargin;
}

FormControl& FormBuilder::Add(const Cell& cell, FormRect rect) {
    FormControl c;
    c.name = cell.name;
    c.kind = cell.kind;
    c.page = page_;
    c.rect = rect;
    c.maxLength = cell.maxLength;
    c.tag = cell.tag;
    c.caption = cell.caption;
    c.pageCaption = cell.pageCaption;
    c.hint = cell.hint;
    // An explicit title wins, then the code box's title, then the page caption.
    c.title = !cell.title.empty() ? cell.title : cell.code ? CodeBoxTitle(cell.code) : cell.pageCaption;
    // Only whole-number boxes get a range; other kinds keep the control's default.
    if (cell.kind == ControlKind::Int) c.range = RangeOfBox(cell.name);
    c.code = cell.code;
    c.visible = cell.visible;
    c.readOnly = cell.readOnly;
    c.enabled = cell.enabled;
    c.marksModified = cell.marksModified;
    c.navigationKeys = cell.navigationKeys;
    c.onLeave = cell.onLeave;
    c.onClick = cell.onClick;
    c.expandsYear = cell.expandsYear;
    c.showsCarLegend = cell.showsCarLegend;
    controls_.push_back(std::move(c));
    // The returned reference stays valid only until the next Add, since push_back may reallocate.
    return controls_.back();
}

void FormBuilder::Label(FormRect rect, std::string text, LabelStyle style) {
    labels_.push_back(FormLabel{page_, rect, std::move(text), style});
}

FormRect FormBuilder::Boxed(const Cell& cell, int x, int top, int width) {
    // printedCode overrides code for the label only. With neither, no label is drawn and the box
    // starts at `x`. Example: code 11 at x 100 draws "011" from 100 and puts the box at 124.
    int printed = cell.printedCode ? cell.printedCode : cell.code;
    int boxX = x;
    if (printed) {
        Label({x, top, kCodeW - 2, kBoxH}, CodeDigits(printed), LabelStyle::CodeNumber);
        boxX = x + kCodeW;
    }
    // Width comes from the argument, then the cell, then the kind's default.
    int w = width ? width : (cell.width ? cell.width : DefaultWidth(cell.kind));
    FormRect r{boxX, top, w, kBoxH};
    Add(cell, r);
    return r;
}

void FormBuilder::Title(const std::string& line1, const std::string& line2) {
    Label({kMargin, y, kContentWidth, 22}, line1, LabelStyle::Title);
    y += 23;
    if (!line2.empty()) {
        Label({kMargin, y, kContentWidth, 16}, line2, LabelStyle::Note);
        y += 18;
    }
}

void FormBuilder::Heading(const std::string& text, int x, int width) {
    Label({x, y, width, kHeadingH}, text, LabelStyle::Heading);
    y += kHeadingH + 3;
}

void FormBuilder::Rows(const std::vector<Row>& rows, int columns, int slotWidth, int pitch, const std::string& headT,
                       const std::string& headS) {
    const int gap = 10;
    const int colW = columns == 1 ? kContentWidth : (kContentWidth - gap) / 2;
    // Rows are split by rounding up: 5 rows in 2 columns give 3 on the left and 2 on the right.
    // With no rows this is 0, but the loop then never divides by it.
    const int perColumn = static_cast<int>((rows.size() + columns - 1) / columns);
    const int top = y;
    // Column heads above the boxes.
    for (int c = 0; c < columns; ++c) {
        int right = kMargin + c * (colW + gap) + colW;
        // Heads are shifted by kCodeW so they sit over the boxes, not over the code numbers.
        Label({right - 2 * slotWidth + kCodeW, top, slotWidth - kCodeW, 14}, headT, LabelStyle::ColumnHeader);
        Label({right - slotWidth + kCodeW, top, slotWidth - kCodeW, 14}, headS, LabelStyle::ColumnHeader);
    }
    const int first = top + 16;
    int bottom = first;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int c = static_cast<int>(i) / perColumn;
        const int r = static_cast<int>(i) % perColumn;
        const int left = kMargin + c * (colW + gap);
        const int right = left + colW;
        const int rowY = first + r * pitch;
        // Centres the box line in a taller pitch: a pitch of 32 puts it 6 dots below the row's
        // top.
        const int boxY = rowY + (pitch - kRow) / 2;
        const Row& row = rows[i];
        Label({left, rowY, colW - 2 * slotWidth - 4, pitch - 2}, row.caption, LabelStyle::Caption);
        auto place = [&](Cell cell, int slotX) {
            if (cell.name.empty()) return;
            if (cell.pageCaption.empty()) cell.pageCaption = row.caption;
            int w = cell.width ? cell.width : DefaultWidth(cell.kind);
            if (cell.kind == ControlKind::Check && !cell.caption.empty()) w = slotWidth - kCodeW;
            // A captioned tick takes its whole slot less the code number. Every box is capped at
            // that same width, so with slotWidth 120 no box is wider than 96.
            w = std::min(w, slotWidth - kCodeW);
            Boxed(cell, slotX, boxY, w);
        };
        place(row.taxpayer, right - 2 * slotWidth);
        place(row.spouse, right - slotWidth);
        bottom = std::max(bottom, rowY + pitch);
    }
    // With no rows `bottom` stays at `first`, so `y` still moves past the heads by 18.
    y = bottom + 2;
}

void FormBuilder::FieldLine(const std::vector<Field>& fields, int x) {
    std::string previous;
    for (const Field& f : fields) {
        if (f.captionWidth > 0) {
            Label({x, y, f.captionWidth - 3, kBoxH}, f.caption, LabelStyle::Caption);
            // Only a positive captionWidth draws a caption and moves `x`; boxes follow each other
            // with an 8-dot gap.
            x += f.captionWidth;
        }
        // A box without a caption before it is a tick box that carries its
        // caption itself, or the spouse's box of the one before it.
        Cell cell = f.cell;
        if (cell.pageCaption.empty())
            cell.pageCaption = !f.caption.empty() ? f.caption : !cell.caption.empty() ? cell.caption : previous;
        previous = cell.pageCaption;
        // Only a box without a code and without a title is named by its caption; code boxes keep
        // their code title.
        if (cell.title.empty() && !cell.code) cell.title = f.caption;
        FormRect r = Boxed(cell, x, y, f.width);
        x = r.Right() + 8;
    }
    y += kRow;
}

std::vector<int> FormBuilder::GridHeader(const std::vector<Column>& columns, int height, int x) {
    std::vector<int> xs;
    for (const Column& c : columns) {
        // Every column's left edge is returned, headless ones too, so callers can place boxes
        // under each.
        xs.push_back(x);
        if (!c.head.empty()) Label({x, y, c.width - 2, height}, c.head, LabelStyle::ColumnHeader);
        x += c.width;
    }
    y += height + 2;
    return xs;
}

void FormBuilder::Hidden(Cell cell, std::string holds) {
    // The given caption is replaced by `holds`, and boxes sit 40 dots wide with a 2-dot gap, in
    // the order they are added.
    cell.visible = false;
    cell.pageCaption = std::move(holds);
    const int w = 40;
    Add(cell, {hiddenX_, kHiddenStripY, w, kBoxH});
    hiddenX_ += w + 2;
}

}  // namespace kestrana::formlayout
