#pragma once
// `TfiE1`: the E1 declaration window. Five pages, four of them the pictures
// of the form pages with the entry boxes laid over them; every box is created
// from the form model, named after it ("edP301", "cbP327", "edBigName") and
// bound to the window's E1 document. The window holds no record, intake or
// code logic of its own: saving, loading, the clearance and the calculators
// are pure functions over the document; the window shows it and says when.
// The window owns its declaration: the document, the record it is saved
// from and read into, and the engine state of its clearance.
#include <string>
#include <string_view>

#include "controls/declaration_window.h"
#include "e1/model/e1_document.h"
#include "engine/engine_state.h"
#include "records/declaration_texts.h"
#include "records/e1_record.h"

class QAction;
class QCheckBox;
class QLabel;

namespace kestrana {

struct AppContext;
struct FormControl;

extern const char* const kE1Caption;
extern const char* const kTooManyCodesMessage;

class TfiE1 : public DeclarationWindow {
    Q_OBJECT
public:
    // Declarations are read and written through the context's store, whose
    // base folder also holds WParams.
    explicit TfiE1(AppContext& context, QWidget* parent = nullptr);
    ~TfiE1() override;

    AppContext& Context() const { return context_; }
    DeclarationKind Kind() const override { return DeclarationKind::E1; }
    bool Save() override { return SaveE1(); }
    bool SaveAs() override { return SaveE1As(); }

    // The declaration the boxes show and edit.
    E1Document& Document() { return document_; }
    const E1Document& Document() const { return document_; }
    // The record of the last save, open or print (what the file holds or will hold).
    const E1Record& Record() const { return record_; }

    // ---- controls (and Control, Edit, Real, Int, Pages, PageScroll) ----
    QCheckBox* Check(std::string_view name) const;
    // The box of a code: amount or whole-number box, or the tick box.
    QWidget* CodeBox(int code, bool tickBox = false) const;
    QAction* Action(std::string_view name) const;  // miEka2003, miSave, ...
    QLabel* ReductionLegend() const { return legend_; }
    // Shows the page of the box, scrolls it into view and gives it the focus.
    void GoToControl(const FormControl& control);
    // The find box of the main window: the box of the typed code, if any.
    bool FindCode(std::string_view typed) override;
    bool HasFindCode() const override { return true; }

    // ---- the record path ----
    // Document to record. False (and the error shown) when a value does not
    // fit its field; the record is then left as it was.
    bool FillRecordFromWindow(E1Record& record);
    void FillWindowFromRecord(const E1Record& record);
    bool SaveE1();    // "Αποθήκευση"; true when the file was written
    bool SaveE1As();  // the same with registration number 0
    // Reads the declaration of `taxNumber` into the record and the window and
    // clears the modified flag; a file error is shown and gives false.
    bool OpenDeclaration(const std::string& taxNumber) override;
    bool OpenDeclarationFile(const std::string& fileName) override;

    // ---- the clearance ----
    // "Εκκαθάριση": the document through the intake into the window's engine
    // state, computed, then the statement of those results.
    void RunClearance() override;
    bool HasClearance() const override { return true; }

    // ---- calculators and lookups, as the box events run them ----
    void Calculate(Calculator calculator);
    void SelectEidosEisod(int amountCode);
    void ChooseTaxOffice();      // sbDOY
    void ShowHorsepowerTable();  // Button1

    // ---- printing, through the context's printing service ----
    // miPrint: the window is taken into the record, then the print settings.
    void Print() override;
    // btPrintAuto: the cars attachment of the record taken from the window.
    void PrintCars();

protected:
    int BoxIndex(std::string_view name) const override { return document_.IndexOf(name); }
    int BoxPage(size_t index) const override { return document_.Control(index).page; }
    void GoToPage(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool RecoveryRecord(std::string& taxNumber, std::vector<uint8_t>& bytes) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void BuildPages();
    // After a read: the window shows it, then offers a recovery copy a crash left.
    void ShowOpened();
    QWidget* CreateControl(const FormControl& def, QWidget* canvas, double scale);
    void BindControl(size_t index);
    void ShowValue(size_t index);
    void OnDocumentChanged(size_t index);
    void HookEvents();
    void Leave(size_t index);
    bool HandleKey(QKeyEvent* key);
    bool SaveDeclaration(bool zeroRegistration);
    bool WriteDeclaration();  // the file part of a save, from the record

    AppContext& context_;
    E1Document document_;
    E1Record record_;
    EngineState engine_;
    QLabel* legend_ = nullptr;
};

}  // namespace kestrana
