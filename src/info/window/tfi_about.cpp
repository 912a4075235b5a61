/*
 * The about dialog shows the maker's two logos, the edition's caption, a description filled with
 * the edition's years, the contact lines and a close button. Each logo has this dialog as its
 * event filter, so a left-button release on either one opens the maker's site through UserDialogs.
 * ShowAbout builds the dialog on the stack and runs it through ModalRunner, so it is destroyed
 * when Exec returns.
 */
#include "info/window/tfi_about.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/maker_logo.h"
#include "editions/edition.h"
#include "platform/modal_runner.h"
#include "platform/user_dialogs.h"

namespace kestrana {

TfiAbout::TfiAbout(const Edition& edition, UserDialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
    setObjectName("fiAbout");
    setWindowTitle(QString("Πληροφορίες για το \" Κεστράνα %1\"").arg(edition.year));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);

    auto* logos = new QHBoxLayout;
    for (const char* name : {"imLogo1", "imLogo2"}) {
        auto* logo = new QLabel(this);
        logo->setObjectName(name);
        // The two names differ only at index 6, which picks the size: 54 for imLogo1, 30 for
        // imLogo2.
        logo->setPixmap(MakerLogo(name[6] == '1' ? 54 : 30));
        logo->setCursor(Qt::PointingHandCursor);
        logo->setToolTip(kMakerSite);
        logo->installEventFilter(this);
        logos->addWidget(logo, 0, Qt::AlignVCenter);
        // A stretch after each logo spreads the logos across the row.
        logos->addStretch();
    }
    layout->addLayout(logos);

    auto* version = new QLabel(QString::fromStdString(edition.caption), this);
    version->setObjectName("lbVersion");
    version->setFont(QFont("Arial", 14, QFont::Bold));
    layout->addWidget(version);

    auto* about = new QLabel(QString(
                                 "Συμπλήρωση της Δήλωσης Φορολογίας Εισοδήματος Ε1 και της Δήλωσης Μισθωμάτων "
                                 "Ακινήτων Ε2, υπολογισμός του εκκαθαριστικού σημειώματος για το οικονομικό έτος %1 "
                                 "(εισοδήματα %2).")
                                 .arg(edition.year)
                                 .arg(QString::fromStdString(edition.incomeYearText)),
                             this);
    about->setWordWrap(true);
    layout->addWidget(about);

    auto* contact = new QLabel(
        "ΚΕΣΤΡΑΝΑ Λογισμικό\n"
        "Ηλ. ταχυδρομείο: support@kestrana.gr\n"
        "www.kestrana.gr",
        this);
    contact->setObjectName("lbContact");
    layout->addWidget(contact);

    auto* close = new QPushButton("Κλείσιμο", this);
    close->setObjectName("btClose");
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    setFixedWidth(460);
}

bool TfiAbout::eventFilter(QObject* watched, QEvent* e) {
    // The filter is installed only on the logos, so a left release here is a click on one of them;
    // the event is consumed.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        dialogs_.OpenDocument(kMakerSite);
        return true;
    }
    // Every other event goes on to the base handling.
    return QDialog::eventFilter(watched, e);
}

void ShowAbout(const Edition& edition, UserDialogs& dialogs, ModalRunner& modal, QWidget* parent) {
    TfiAbout about(edition, dialogs, parent);
    modal.Exec(about);
}

}  // namespace kestrana
