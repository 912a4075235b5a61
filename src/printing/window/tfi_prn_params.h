#pragma once
// "Παράμετροι Εκτύπωσης Δηλώσεων": paper, copies, double-sided printing, the
// pages, the E2 numbering and margins, the layout font; prints a declaration
// or exports it to "KestraE1.Pdf" / "KestraE2.Pdf". What each control means
// is decided in print_settings.h; the window shows that state. It prints the
// declaration it was opened over.
#include <QDialog>

#include "printing/print_settings.h"
#include "records/e1_record.h"
#include "records/e2_record.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QGroupBox;

namespace kestrana {

class QtPrintService;
class TEditInt;
class TEditReal;

class TfiPrnParams : public QDialog {
    Q_OBJECT
public:
    TfiPrnParams(QtPrintService& service, const E1Record& record, QWidget* parent = nullptr);
    TfiPrnParams(QtPrintService& service, const E2Record& record, QWidget* parent = nullptr);

    const PrnSettings& Settings() const { return settings_; }
    bool PdfMode() const { return pdfMode_; }
    // The layouts of the last double-sided job, as page numbers (PageSet).
    const std::vector<int>& PageSet() const { return pageSet_; }

    // btPrint, ShowPdf, Label9.
    void RunPrint();
    void RunPdf();
    void ChooseFont();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfiPrnParams(QtPrintService& service, PrintKind kind, QWidget* parent);
    void BuildControls();
    void ReadControls();  // controls -> settings
    void ShowSettings();  // settings -> controls
    void Run();

    QtPrintService& service_;
    E1Record e1_;  // the declaration printed, of the window's kind
    E2Record e2_;
    PrnSettings settings_;
    bool pdfMode_ = false;
    std::vector<int> pageSet_;
    QRadioButton* rgA4_ = nullptr;
    QRadioButton* rgA3_ = nullptr;
    QGroupBox* rgTipos_ = nullptr;
    QCheckBox* cbColoredPrint_ = nullptr;
    QSpinBox* edCopies_ = nullptr;
    QCheckBox* cbDuplex_ = nullptr;
    QCheckBox* cbPage_[4] = {};
    QCheckBox* cbDupE2Ver_ = nullptr;
    QLabel* lbE2FirstNbr_ = nullptr;
    TEditInt* edE2FirstNbr_ = nullptr;
    QLabel* lbMoreMargin_ = nullptr;
    TEditReal* edMoreMargin_ = nullptr;
    QLabel* lbMoreMarginLeft_ = nullptr;
    TEditReal* edMoreMarginLeft_ = nullptr;
    double acceptedMargin_[2] = {0, 0};  // top, left: what the boxes go back to
    QLabel* label9_ = nullptr;
    QLabel* lbFont_ = nullptr;
};

}  // namespace kestrana
