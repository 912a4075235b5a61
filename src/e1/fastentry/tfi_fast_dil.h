#pragma once
// Fast entry of an E1 declaration as a list of code/amount rows and a few
// tick boxes: open a stored declaration, change its codes, save it back and
// compute the clearance without the E1 window. The window owns the record it
// opened (a save changes only what it shows) and the engine state of its
// clearance.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "controls/declaration_session.h"
#include "e1/model/fast_entry.h"
#include "engine/engine_state.h"
#include "records/e1_record.h"
#include "records/record_files.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kestrana {

struct AppContext;
struct CellVerdict;
class TEditAFM;

class TfiFastDil : public QDialog {
    Q_OBJECT
public:
    explicit TfiFastDil(AppContext& context, QWidget* parent = nullptr);

    // btOpen: the declaration of the tax number (chosen in the index).
    void OpenDeclaration(const std::string& afm);
    // The entry of Tables the index listed (its name need not be its tax number).
    void OpenDeclarationEntry(const std::string& fileName);
    // The declaration as opened or last saved.
    const E1Record& Record() const { return record_; }
    // btSave; true when the file was written.
    bool Save();
    // btEka; false when the intake stopped with a message.
    bool Compute();

    // The rows as typed (code, amount), empty trailing rows included.
    std::vector<FastEntryRow> Rows() const;
    void SetRows(const std::vector<FastEntryRow>& rows);
    // Codes of the ticked "cbP" boxes.
    std::vector<int> TickedCodes() const;
    QCheckBox* TickBox(int code) const;
    QTableWidget* CodeList() const { return veCodes_; }

    // Codes, ticks or names changed since the declaration was opened or saved.
    bool Modified() const { return modified_; }

    // Every way of closing: asks to save unsaved changes first.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Esc does not close the window: only "Έξοδος" (or the window's close
    // box) does, so a stray key never throws the typed codes away.
    void keyPressEvent(QKeyEvent* e) override;

private:
    FastEntryIdentity Identity() const;
    void BuildLayout();
    void MoveOnEnter(int row, int column);
    // What the list keeps of a text typed into a cell, or why it refuses it.
    CellVerdict CheckCell(int row, int column, const QString& typed) const;
    void ClearEntries();
    void OpenFrom(const std::function<bool()>& begin, const std::function<ReadResult(E1Record&)>& read);
    QCheckBox* AddTick(QGridLayout* grid, int row, int column, const QString& name);

    AppContext& context_;
    E1Record record_;
    // The lock of the declaration shown, and what its file was when read.
    DeclarationSession session_;
    EngineState engine_;
    TEditAFM* edAFM_ = nullptr;
    QLineEdit* edBigName_ = nullptr;
    QCheckBox* cbMarried_ = nullptr;
    QTableWidget* veCodes_ = nullptr;
    std::vector<QCheckBox*> ticks_;
    bool modified_ = false;
    bool closing_ = false;
};

// Shows fast entry modally and destroys it.
void ShowFastEntry(AppContext& context, QWidget* parent);

}  // namespace kestrana
