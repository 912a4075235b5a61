/*
 * Runs the print-settings dialog over one E1 or E2 declaration, keeping its state in settings_.
 * ReadControls copies controls into settings_ and ShowSettings copies settings_ back, and every
 * paper or duplex click runs read, ApplyPageBoxRules, show in that order. Print and PDF buttons
 * read the controls and then call Run. Run validates the margins, sets the printer's copy count,
 * then either asks for a printer or checks that the PDF file is free. It then calls the service's
 * RunDeclarationPrint and finishes and opens the PDF. pdfMode_ is true only for the length of one
 * Run started from the PDF button.
 */
#include "printing/window/tfi_prn_params.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/edit_int.h"
#include "controls/edit_real.h"
#include "editions/edition.h"
#include "platform/app_context.h"
#include "platform/modal_runner.h"
#include "platform/user_dialogs.h"
#include "printing/layout_font.h"
#include "printing/window/qt_print_service.h"
#include "records/declarations_store.h"
#include "report/window/report_painter.h"

namespace kestrana {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr char kFontNotSavedMessage[] = "Δεν ήταν δυνατή η αποθήκευση του αρχείου wParams\\Font.txt.";

}  // namespace

TfiPrnParams::TfiPrnParams(QtPrintService& service, PrintKind kind, QWidget* parent)
    : QDialog(parent), service_(service), settings_(InitialPrnSettings(kind)) {
    setObjectName("fiPrnParams");
    setWindowTitle(Q(kPrnParamsCaption));
    BuildControls();
    ShowSettings();
}

TfiPrnParams::TfiPrnParams(QtPrintService& service, const E1Record& record, QWidget* parent)
    : TfiPrnParams(service, PrintKind::E1, parent) {
    // The other kind's record stays default-constructed; both are passed to RunDeclarationPrint.
    e1_ = record;
}

TfiPrnParams::TfiPrnParams(QtPrintService& service, const E2Record& record, QWidget* parent)
    : TfiPrnParams(service, PrintKind::E2, parent) {
    e2_ = record;
}

void TfiPrnParams::BuildControls() {
    UserDialogs& dialogs = service_.Context().dialogs;
    auto* top = new QVBoxLayout(this);

    rgTipos_ = new QGroupBox("Τύπος Εκτύπωσης", this);
    rgTipos_->setObjectName("rgTipos");
    auto* paper = new QVBoxLayout(rgTipos_);
    rgA4_ = new QRadioButton("Εκτύπωση  σε χαρτί Α4 ανά σελίδα ", rgTipos_);
    rgA3_ = new QRadioButton("Εκτύπωση  σε χαρτί Α3 ανά σελίδα ", rgTipos_);
    rgA4_->setObjectName("rgTipos0");
    rgA3_->setObjectName("rgTipos1");
    paper->addWidget(rgA4_);
    paper->addWidget(rgA3_);
    top->addWidget(rgTipos_);
    for (QRadioButton* b : {rgA4_, rgA3_})
        connect(b, &QRadioButton::clicked, this, [this] {
            // Reading first matters: ShowSettings overwrites every control from settings_, so
            // without it ticks and values typed since the last read would be lost.
            ReadControls();
            ApplyPageBoxRules(settings_);
            ShowSettings();
        });

    cbColoredPrint_ = new QCheckBox("Έγχρωμη εκτύπωση", this);
    cbColoredPrint_->setObjectName("cbColoredPrint");
    top->addWidget(cbColoredPrint_);

    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(new QLabel("Αντίγραφα", this));
    edCopies_ = new QSpinBox(this);
    edCopies_->setObjectName("edCopies");
    // The copy count is held between 1 and 999.
    edCopies_->setRange(1, 999);
    copiesRow->addWidget(edCopies_);
    copiesRow->addStretch();
    top->addLayout(copiesRow);

    cbDuplex_ = new QCheckBox("Διπλή όψη", this);
    cbDuplex_->setObjectName("cbDuplex");
    top->addWidget(cbDuplex_);
    connect(cbDuplex_, &QCheckBox::clicked, this, [this] {
        ReadControls();
        ApplyPageBoxRules(settings_);
        ShowSettings();
    });

    auto* group = new QGroupBox("Επιλέξτε τις σελίδες που θέλετε να εκτυπώσετε ", this);
    group->setObjectName("gbPageSelect");
    auto* pages = new QVBoxLayout(group);
    // Four page boxes named cbPage1 to cbPage4; their captions, visibility and enabling come from
    // settings_ in ShowSettings.
    for (int i = 0; i < 4; ++i) {
        cbPage_[i] = new QCheckBox(group);
        cbPage_[i]->setObjectName(QString("cbPage%1").arg(i + 1));
        pages->addWidget(cbPage_[i]);
    }
    top->addWidget(group);

    cbDupE2Ver_ = new QCheckBox("Αντιστροφή Αναδιπλούμενης Όψης", this);
    cbDupE2Ver_->setObjectName("cbDupE2Ver");
    top->addWidget(cbDupE2Ver_);

    auto addField = [&](const char* labelName, const char* caption, QWidget* field) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(caption, this);
        label->setObjectName(labelName);
        row->addWidget(label);
        row->addWidget(field);
        top->addLayout(row);
        return label;
    };
    edE2FirstNbr_ = new TEditInt(dialogs, this);
    edE2FirstNbr_->setObjectName("edE2FirstNbr");
    lbE2FirstNbr_ = addField("lbE2FirstNbr", "Εκκίνηση Αρίθμησης Ε2 :", edE2FirstNbr_);
    edMoreMargin_ = new TEditReal(dialogs, this);
    edMoreMargin_->setObjectName("edMoreMargin");
    // Margins are shown with a decimal comma.
    edMoreMargin_->setText("0,00");
    lbMoreMargin_ = addField("lbMoreMargin", "Αύξηση χιλιοστων άνω περιθωρίου", edMoreMargin_);
    edMoreMarginLeft_ = new TEditReal(dialogs, this);
    edMoreMarginLeft_->setObjectName("edMoreMarginLeft");
    edMoreMarginLeft_->setText("0,00");
    lbMoreMarginLeft_ = addField("lbMoremarginLeft", "Αύξηση χιλιοστων άριστερού περιθωρίου", edMoreMarginLeft_);
    // A margin out of range is refused where it is typed: the box goes back
    // to the last value it held.
    for (int i = 0; i < 2; ++i) {
        TEditReal* box = i == 0 ? edMoreMargin_ : edMoreMarginLeft_;
        // Index 0 is the top margin and 1 the left, matching acceptedMargin_; box and i are
        // captured by value for each loop pass.
        connect(box, &TEditReal::exited, this, [this, box, i] {
            if (MarginIncreaseInRange(box->Value())) {
                acceptedMargin_[i] = box->Value();
                return;
            }
            service_.Context().dialogs.ShowMessage(kMarginIncreaseRangeMessage);
            box->ShowNumber(acceptedMargin_[i]);
        });
    }

    auto* fontRow = new QHBoxLayout;
    label9_ = new QLabel("<u>Επιλογή Γραμματοσειράς</u>", this);
    label9_->setObjectName("Label9");
    label9_->setCursor(Qt::PointingHandCursor);
    // The filter lets the underlined label act as a link that opens the font chooser on mouse
    // release.
    label9_->installEventFilter(this);
    lbFont_ = new QLabel(Q(service_.LayoutFont()), this);
    lbFont_->setObjectName("lbFont");
    fontRow->addWidget(label9_);
    fontRow->addWidget(lbFont_);
    fontRow->addStretch();
    top->addLayout(fontRow);

    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton("Εκτύπωση", this);
    print->setObjectName("btPrint");
    auto* pdf = new QPushButton("Εξαγωγή PDF", this);
    pdf->setObjectName("ShowPdf");
    auto* exit = new QPushButton("Έξοδος", this);
    exit->setObjectName("BitBtn2");
    buttons->addWidget(print);
    buttons->addWidget(pdf);
    buttons->addWidget(exit);
    top->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, &TfiPrnParams::RunPrint);
    connect(pdf, &QPushButton::clicked, this, &TfiPrnParams::RunPdf);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void TfiPrnParams::ReadControls() {
    // A3 only when its radio button is checked, otherwise A4; the colour checkbox is never read
    // into settings_.
    settings_.paper = rgA3_->isChecked() ? PaperType::A3 : PaperType::A4;
    settings_.duplex = cbDuplex_->isChecked();
    settings_.flipBinding = cbDupE2Ver_->isChecked();
    for (int i = 0; i < 4; ++i) settings_.pages[i].ticked = cbPage_[i]->isChecked();
    settings_.copies = edCopies_->value();
    settings_.e2FirstNumber = edE2FirstNbr_->Value();
    settings_.moreMargin = edMoreMargin_->Value();
    settings_.moreMarginLeft = edMoreMarginLeft_->Value();
}

void TfiPrnParams::ShowSettings() {
    (settings_.paper == PaperType::A3 ? rgA3_ : rgA4_)->setChecked(true);
    rgTipos_->setEnabled(settings_.paperEnabled);
    cbColoredPrint_->setVisible(settings_.colourVisible);
    cbDuplex_->setChecked(settings_.duplex);
    for (int i = 0; i < 4; ++i) {
        const PageBox& b = settings_.pages[i];
        cbPage_[i]->setText(Q(b.caption));
        cbPage_[i]->setVisible(b.visible);
        cbPage_[i]->setEnabled(b.enabled);
        cbPage_[i]->setChecked(b.ticked);
    }
    cbDupE2Ver_->setVisible(settings_.flipBindingVisible);
    cbDupE2Ver_->setChecked(settings_.flipBinding);
    edCopies_->setValue(settings_.copies);
    // The E2 numbering and both margin rows share a single visibility flag.
    for (QWidget* w : std::initializer_list<QWidget*>{lbE2FirstNbr_, edE2FirstNbr_, lbMoreMargin_, edMoreMargin_,
                                                      lbMoreMarginLeft_, edMoreMarginLeft_})
        w->setVisible(settings_.e2FieldsVisible);
}

bool TfiPrnParams::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label9_ && event->type() == QEvent::MouseButtonRelease) {
        ChooseFont();
        // Returning true consumes the release so the label does nothing more with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfiPrnParams::ChooseFont() {
    // The chooser starts from the family currently read from Font.txt.
    QFontDialog dialog(QFont(Q(service_.LayoutFont())), this);
    dialog.setObjectName("FontDialog");
    if (service_.Context().modal.Exec(dialog) != QDialog::Accepted) return;
    const std::string family = dialog.selectedFont().family().toStdString();
    if (!service_.SaveLayoutFont(family)) {
        service_.Context().dialogs.ShowError(kFontNotSavedMessage);
        return;
    }
    // The label changes only after the file was written, so it always shows the saved family.
    lbFont_->setText(Q(family));
}

void TfiPrnParams::RunPdf() {
    ReadControls();
    switch (CheckPdfRun(settings_)) {
        case PdfRunCheck::Run:
            // pdfMode_ is set only when CheckPdfRun allows the run; the other results only show a
            // message.
            pdfMode_ = true;
            Run();
            break;
        case PdfRunCheck::NoPages: service_.Context().dialogs.ShowMessage(kNoPdfPagesMessage); break;
        case PdfRunCheck::Duplex: service_.Context().dialogs.ShowMessage(kPdfNoDuplexMessage); break;
    }
}

void TfiPrnParams::RunPrint() {
    ReadControls();
    Run();
}

void TfiPrnParams::Run() {
    AppContext& context = service_.Context();
    QPrinter& printer = service_.Printer();
    struct ClearPdfMode {
        bool& mode;
        // Resets pdfMode_ on every return from Run, so a later Print button run is never treated
        // as PDF.
        ~ClearPdfMode() { mode = false; }
    } clear{pdfMode_};

    // Margins are rechecked here because a value read from the boxes may not have gone through the
    // exited check.
    if (settings_.kind == PrintKind::E2 &&
        (!MarginIncreaseInRange(settings_.moreMargin) || !MarginIncreaseInRange(settings_.moreMarginLeft))) {
        context.dialogs.ShowMessage(kMarginIncreaseRangeMessage);
        return;
    }
    // The PDF file name is worked out in both modes but used only in PDF mode.
    const std::filesystem::path file = service_.PathOf(DeclarationPdfName(settings_.kind));
    // Copies are set before the dialog so it shows them; the service reads copyCount back when
    // preparing.
    printer.setCopyCount(settings_.copies);
    // In print mode a cancelled printer dialog ends the run with nothing sent.
    if (!pdfMode_ && !service_.AskPrinter(this)) return;
    if (pdfMode_ && PdfFileLocked(file)) {
        context.dialogs.ShowMessage(kPdfLockedMessage);
        return;
    }
    std::unique_ptr<report::PdfExport> pdf;
    if (pdfMode_)
        pdf = std::make_unique<report::PdfExport>(file.string(), service_.Drawer(), service_.Context().store.Writer());
    // The result is not used: the service has already shown why a run stopped; pageSet_ is
    // refreshed.
    service_.RunDeclarationPrint(settings_, e1_, e2_, pdf.get(), &pageSet_);
    if (pdf) {
        // No page added and no error means no file is written and nothing is shown.
        if (pdf->Pages() == 0 && pdf->Error().empty()) return;
        // Finish writes the file; a failure shows the exporter's error with the file name.
        if (!pdf->Finish()) {
            context.dialogs.ShowError(PdfWriteFailedMessage(file.string(), pdf->Error()));
            return;
        }
        if (!context.dialogs.OpenDocument(file.string()))
            context.dialogs.ShowMessage(PdfNotShownMessage(std::filesystem::absolute(file).string()));
    }
}

}  // namespace kestrana
