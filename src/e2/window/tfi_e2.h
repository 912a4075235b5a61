#pragma once
// `TfiE2`: the E2 rental statement window. Two pages, the pictures of the
// form pages with the entry boxes laid over them; every box is created from
// the E2 form model, named after it ("edTopos3", "edKat12", "edPin2SName4")
// and bound to the window's E2 document. The row calculation, the row
// commands, the pickers' results and the record mapping are plain functions
// over the document; the window shows it and says when. The window owns its
// declaration: the document and the record it is saved from and read into.
#include <string>
#include <string_view>

#include "controls/declaration_window.h"
#include "e2/model/e2_calc.h"
#include "e2/model/e2_document.h"
#include "records/e2_record.h"

class QAbstractButton;
class QAction;
class QLabel;
class QMenu;

namespace kestrana {

struct AppContext;

extern const char* const kE2Caption;       // "Δήλωση Ε2"
extern const char* const kCalcOnCaption;   // sbCalcOff pressed
extern const char* const kCalcOffCaption;  // sbCalcOff released

class TfiE2 : public DeclarationWindow {
    Q_OBJECT
public:
    // Declarations are read and written through the context's store, whose
    // base folder also holds WParams. The row commands' current row and
    // copied row are the context's (kept for the run); a context without
    // them gives the window its own.
    explicit TfiE2(AppContext& context, QWidget* parent = nullptr);
    ~TfiE2() override;

    AppContext& Context() const { return context_; }
    DeclarationKind Kind() const override { return DeclarationKind::E2; }
    bool Save() override { return SaveE2(); }
    bool SaveAs() override { return SaveE2As(); }
    // The E2 form has no clearance and no find box.
    bool HasClearance() const override { return false; }
    void RunClearance() override {}
    bool HasFindCode() const override { return false; }
    bool FindCode(std::string_view) override { return false; }

    E2Document& Document() { return document_; }
    const E2Document& Document() const { return document_; }
    // The record of the last save, open, print or calculation switch.
    const E2Record& Record() const { return record_; }
    E2RowState& RowState() { return *rows_; }

    // ---- controls (and Control, Edit, Real, Int, Pages, PageScroll) ----
    QAbstractButton* Button(std::string_view name) const;  // pickers, sbCalcOff
    QLabel* RowLabel(int table, int row) const;
    // miSave, miSaveAs, miPrint and the row menu's items (miInsert, miCopy,
    // miPaste, miClear, miDelete, mTransferToPin2).
    QAction* Action(std::string_view name) const;
    QMenu* RowMenu() const { return pmEdit_; }

    // ---- the record path ----
    // Document into the window's record; false (the error shown) when a
    // value does not fit, the record then as it was.
    bool FillE2RecordFromWindow();
    // `record` becomes the window's and goes into the boxes, recalculated.
    void FillE2WindowFromRecord(const E2Record& record);
    bool SaveE2();    // "Αποθήκευση"; true when the file was written
    bool SaveE2As();  // the same with serial number 0
    // The stored declaration of the tax number, its locks applied, unchanged.
    bool OpenDeclaration(const std::string& taxNumber) override;
    bool OpenDeclarationFile(const std::string& fileName) override;
    // miPrint: the window into the record, then the print settings for E2.
    void Print() override;

    // ---- what the boxes and buttons run ----
    void CalcE2(int row);
    void PickUse(int sharedRow);        // sbGetXrisi
    void PickPosition(int sharedRow);   // sbGetThesi
    void PickLeaseType(int sharedRow);  // sbGetEidosMist
    void ToggleCalcMode();              // sbCalcOff clicked
    // Right mouse button on the number of table-1 row n.
    void SetCurrentRow(int row);

protected:
    int BoxIndex(std::string_view name) const override { return document_.IndexOf(name); }
    int BoxPage(size_t index) const override { return document_.Control(index).page; }
    int WheelStep(int page) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool RecoveryRecord(std::string& taxNumber, std::vector<uint8_t>& bytes) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void BuildPages();
    QWidget* CreateControl(const E2Control& def, QWidget* canvas, double scale);
    void ShowValue(size_t index);
    void ShowLock(size_t index);
    void ShowMode();
    void OnDocumentChanged(size_t index, E2Document::Change what);
    void CreateRowMenu();
    void HookEvents();
    void Leave(size_t index);
    bool HandleKey(size_t index, QKeyEvent* key);
    void Show(const E2Notices& notices);
    bool Save(bool asNew);

    AppContext& context_;
    E2Document document_;
    E2Record record_;
    E2RowState ownRows_;  // when the context keeps none
    E2RowState* rows_;
    QMenu* pmEdit_ = nullptr;
};

}  // namespace kestrana
