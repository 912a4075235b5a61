#include "platform/qt_user_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

#include "platform/desktop_open.h"
#include "platform/paths.h"

namespace kestrana {

namespace {

QString ToQ(const std::string& s) { return QString::fromStdString(s); }

// The box is as wide as its text up to a limit, so a question of a line or
// two does not leave its last word (or its ";") alone on a line.
void FitTextWidth(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return;
    const int width = QFontMetrics(label->font()).horizontalAdvance(box.text()) + 8;
    label->setMinimumWidth(std::min(width, 640));
}

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const std::string& text) {
    QMessageBox box(icon, title, ToQ(text), QMessageBox::Ok, parent);
    FitTextWidth(box);
    box.exec();
}

}  // namespace

QtUserDialogs::QtUserDialogs(QWidget* parent, QString title) : parent_(parent), title_(std::move(title)) {}

QString QtUserDialogs::Title() const {
    if (!title_.isEmpty()) return title_;
    QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

void QtUserDialogs::ShowMessage(const std::string& text) { ShowBox(parent_, QMessageBox::Information, Title(), text); }

void QtUserDialogs::ShowError(const std::string& text) { ShowBox(parent_, QMessageBox::Critical, Title(), text); }

bool QtUserDialogs::AskYesNo(const std::string& text, DefaultAnswer byDefault) {
    QMessageBox box(QMessageBox::Question, Title(), ToQ(text), QMessageBox::NoButton, parent_);
    QPushButton* yes = box.addButton(QString::fromUtf8("Ναι"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QString::fromUtf8("Όχι"), QMessageBox::NoRole);
    box.setDefaultButton(byDefault == DefaultAnswer::Yes ? yes : no);
    box.setEscapeButton(no);
    FitTextWidth(box);
    box.exec();
    return box.clickedButton() == yes;
}

Answer QtUserDialogs::AskYesNoCancel(const std::string& text) {
    QMessageBox box(QMessageBox::Question, Title(), ToQ(text), QMessageBox::NoButton, parent_);
    QPushButton* yes = box.addButton(QString::fromUtf8("Ναι"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QString::fromUtf8("Όχι"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QString::fromUtf8("Άκυρο"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    FitTextWidth(box);
    box.exec();
    if (box.clickedButton() == yes) return Answer::Yes;
    if (box.clickedButton() == no) return Answer::No;
    return Answer::Cancel;
}

bool QtUserDialogs::OpenDocument(const std::string& pathOrUrl) {
    QString target = ToQ(pathOrUrl);
    // Addresses go to the browser as they are; anything else is a file.
    const bool address = target.contains(QStringLiteral("://"));
    if (!address) target = QFileInfo(ToQ(NativePath(pathOrUrl))).absoluteFilePath();
    // xdg-open says whether it found a viewer; Qt would only say it started.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) return OpenWithDesktop(opener.toStdString(), target.toStdString(), 1500);
    return QDesktopServices::openUrl(address ? QUrl(target) : QUrl::fromLocalFile(target));
}

bool QtUserDialogs::StartProgram(const std::string& path) {
    // A file of the working folder ("Upgrade/Setup.exe") is started by its
    // full path; a bare name is left to the search path.
    QFileInfo file(ToQ(NativePath(path)));
    QString program = file.exists() ? file.absoluteFilePath() : ToQ(path);
    return QProcess::startDetached(program, {});
}

int QtUserDialogs::Exec(QDialog& dialog) { return dialog.exec(); }

}  // namespace kestrana
