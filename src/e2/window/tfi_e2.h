#pragma once
// `TfiE2`: the E2 rental statement window. Two pages, the pictures of the
// form pages with the entry boxes laid over them; every box is created from
// the E2 form model, named after it ("edTopos3", "edKat12", "edPin2SName4")
// and bound to the window's E2 document. The row calculation, the row
// commands, the pickers' results and the record mapping are plain functions
// over the document; the window shows it and says when.
#include <QWidget>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "e2/model/e2_calc.h"
#include "e2/model/e2_document.h"

class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QTabWidget;

namespace kestrana {

struct AppContext;
class TEditInt;
class TEditReal;

extern const char* const kE2Caption;           // "Δήλωση Ε2"
extern const char* const kCalcOnCaption;       // sbCalcOff pressed
extern const char* const kCalcOffCaption;      // sbCalcOff released

class TfiE2 : public QWidget {
    Q_OBJECT
public:
    // Clears the shared E2 record. Declarations are read and written through
    // the context's store, whose base folder also holds WParams. The row
    // commands' current row and copied row are the context's (kept for the
    // run); a context without them gives the window its own.
    explicit TfiE2(AppContext& context, QWidget* parent = nullptr);
    ~TfiE2() override;

    AppContext& Context() const { return context_; }
    E2Document& Document() { return document_; }
    const E2Document& Document() const { return document_; }
    E2RowState& RowState() { return *rows_; }

    // ---- controls ----
    // By component name, letter case ignored; nullptr when the form has none.
    QWidget* Control(std::string_view name) const;
    QLineEdit* Edit(std::string_view name) const;
    TEditReal* Real(std::string_view name) const;
    TEditInt* Int(std::string_view name) const;
    QAbstractButton* Button(std::string_view name) const;  // pickers, sbCalcOff
    QLabel* RowLabel(int table, int row) const;
    QTabWidget* Pages() const { return pages_; }
    QScrollArea* PageScroll(int page) const;  // 1 or 2
    // miSave, miSaveAs, miPrint and the row menu's items (miInsert, miCopy,
    // miPaste, miClear, miDelete, mTransferToPin2).
    QAction* Action(std::string_view name) const;
    QMenu* RowMenu() const { return pmEdit_; }

    // ---- state ----
    bool Modified() const { return modified_; }
    void SetModified(bool on);

    // ---- the record path ----
    // Document into the shared record; false (the error shown) when a value
    // does not fit, the record then as it was.
    bool FillE2RecordFromWindow();
    // The shared record into the boxes, recalculated.
    void FillE2WindowFromRecord();
    bool SaveE2();    // "Αποθήκευση"; true when the file was written
    bool SaveE2As();  // the same with serial number 0
    // The stored declaration of the tax number, its locks applied, unchanged.
    bool OpenDeclaration(const std::string& taxNumber);
    // miPrint: the window into the record, then the print settings for E2.
    void Print();

    // ---- what the boxes and buttons run ----
    void CalcE2(int row);
    void PickUse(int sharedRow);        // sbGetXrisi
    void PickPosition(int sharedRow);   // sbGetThesi
    void PickLeaseType(int sharedRow);  // sbGetEidosMist
    void ToggleCalcMode();              // sbCalcOff clicked
    // Right mouse button on the number of table-1 row n.
    void SetCurrentRow(int row);

    // Closes the window (its MDI frame when it has one), asking first when
    // there are changes; what Esc does.
    void RequestClose();

signals:
    void modifiedChanged(bool modified);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void BuildPages();
    QWidget* CreateControl(const E2Control& def, QWidget* canvas, double scale);
    void BindControl(size_t index, QWidget* widget);
    void ShowValue(size_t index);
    void ShowLock(size_t index);
    void ShowMode();
    void OnDocumentChanged(size_t index, E2Document::Change what);
    void CreateActions();
    void CreateRowMenu();
    void HookEvents();
    void Leave(size_t index);
    bool HandleKey(size_t index, QKeyEvent* key);
    void MoveFocus(bool forward);
    void GoToPage(int index);
    void ScrollPage(int page, int delta);
    void Show(const E2Notices& notices);
    bool Save(bool asNew);

    AppContext& context_;
    E2Document document_;
    E2RowState ownRows_;        // when the context keeps none
    E2RowState* rows_;
    std::vector<QWidget*> widgets_;  // by the document's control index
    std::unordered_map<const QObject*, size_t> indexOf_;
    size_t pushing_ = SIZE_MAX;  // the control whose widget is writing into the document
    QTabWidget* pages_ = nullptr;
    QScrollArea* scrolls_[2] = {};
    QMenu* pmEdit_ = nullptr;
    bool modified_ = false;
    bool shownOnce_ = false;
    bool closing_ = false;
    int wheelRest_ = 0;  // wheel turn not yet making a whole notch
};

}  // namespace kestrana
