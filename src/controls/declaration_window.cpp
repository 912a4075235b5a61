#include "controls/declaration_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "controls/edit_int.h"
#include "controls/edit_real.h"
#include "platform/paths.h"
#include "platform/user_dialogs.h"
#include "records/declaration_texts.h"

namespace kestrana {

QTabWidget* AddFormPageControl(QWidget* window) {
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pages = new QTabWidget(window);
    pages->setObjectName(QStringLiteral("PageControl"));
    pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(pages);
    return pages;
}

FormPage NewFormPage(QTabWidget* pages, int page, const QFont& font, const QString& style) {
    FormPage p;
    p.scroll = new QScrollArea(pages);
    p.scroll->setObjectName(QStringLiteral("sbPage%1").arg(page));
    p.scroll->setWidgetResizable(false);
    p.scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    p.scroll->setFocusPolicy(Qt::NoFocus);
    p.canvas = new QWidget;
    p.canvas->setObjectName(QStringLiteral("canvas%1").arg(page));
    p.canvas->setFont(font);
    p.canvas->setAutoFillBackground(true);
    QPalette pal = p.canvas->palette();
    pal.setColor(QPalette::Window, Qt::white);
    p.canvas->setPalette(pal);
    // One sheet per page rather than one per box: the window opens faster.
    p.canvas->setStyleSheet(style);
    return p;
}

int AddPagePicture(QWidget* canvas, const std::string& baseDir, const std::string& name, int width, int page) {
    const std::filesystem::path folder = baseDir.empty() ? std::filesystem::path(".") : std::filesystem::path(baseDir);
    const auto path = FindCaseInsensitive(folder, "WParams/" + name);
    if (!path) return 0;
    QPixmap picture(QString::fromStdString(path->string()));
    if (picture.isNull()) return 0;
    if (picture.width() != width) picture = picture.scaledToWidth(width, Qt::SmoothTransformation);
    auto* background = new QLabel(canvas);
    background->setObjectName(QStringLiteral("imPage%1").arg(page));
    background->setPixmap(picture);
    background->setGeometry(0, 0, picture.width(), picture.height());
    return picture.height();
}

void KeepFocusedBoxInView(QObject* owner, std::function<QScrollArea*(QWidget*)> scrollOf) {
    QObject::connect(qApp, &QApplication::focusChanged, owner, [scrollOf](QWidget*, QWidget* now) {
        if (!now) return;
        if (QScrollArea* scroll = scrollOf(now)) scroll->ensureWidgetVisible(now, 10, 40);
    });
}

void PlaceBox(QWidget* box, int x, int y, int width, int height, double scale) {
    box->setGeometry(int(std::lround(x * scale)), int(std::lround(y * scale)), std::max(8, int(std::lround(width * scale))),
                     std::max(8, int(std::lround(height * scale))));
}

void WhileBoxWrites(size_t& pushing, size_t box, const std::function<void()>& write) {
    pushing = box;
    write();
    pushing = SIZE_MAX;
}

void ConnectEntryBox(QWidget* box, QObject* receiver, std::function<void(std::optional<double>)> setNumber,
                     std::function<void(const std::string&)> setText) {
    if (auto* real = qobject_cast<TEditReal*>(box)) {
        QObject::connect(real, &TEditReal::changed, receiver, [real, setNumber] {
            setNumber(real->text().isEmpty() ? std::nullopt : std::optional<double>(real->Value()));
        });
    } else if (auto* whole = qobject_cast<TEditInt*>(box)) {
        QObject::connect(whole, &TEditInt::changed, receiver, [whole, setNumber] {
            setNumber(whole->text().isEmpty() ? std::nullopt : std::optional<double>(whole->Value()));
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        QObject::connect(edit, &QLineEdit::textChanged, receiver,
                         [setText](const QString& text) { setText(text.toStdString()); });
    }
}

void ShowEntryBox(QWidget* box, const std::string& text, std::optional<double> number) {
    const QSignalBlocker block(box);
    if (auto* real = qobject_cast<TEditReal*>(box)) real->ShowNumber(number);
    else if (auto* whole = qobject_cast<TEditInt*>(box)) whole->ShowNumber(number);
    else if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->setText(QString::fromStdString(text));
}

DeclarationKey ClassifyDeclarationKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const bool none = mods == Qt::NoModifier;
    using K = DeclarationKey;
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return none ? K::NextBox : K::Swallowed;  // never reaches the text
        case Qt::Key_Down: return none ? K::NextBox : K::None;
        case Qt::Key_Up: return none ? K::PreviousBox : K::None;
        case Qt::Key_Escape: return K::Close;
        case Qt::Key_PageDown: return ctrl ? K::ScrollDown : none ? K::NextPage : K::None;
        case Qt::Key_PageUp: return ctrl ? K::ScrollUp : none ? K::PreviousPage : K::None;
        case Qt::Key_Home: return ctrl ? K::Top : K::None;
        case Qt::Key_End: return ctrl ? K::Down400 : K::None;
        case Qt::Key_F2: return none ? K::Save : K::None;
        case Qt::Key_F8: return none ? K::Clearance : K::None;
        case Qt::Key_Space: return none ? K::Space : K::None;
        default: return K::None;
    }
}

bool FocusNextBox(QWidget* window, QWidget* start, bool forward, const std::function<bool(QWidget*)>& isBox) {
    QWidget* current = window->focusWidget();
    if (!current) current = start;
    if (!current) return false;
    QWidget* w = current;
    // The chain goes round the whole window; a guard against a broken one.
    for (int guard = 0; guard < 100000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == current) return false;
        if (!window->isAncestorOf(w) || !w->isVisible() || !w->isEnabled()) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !isBox(w)) continue;
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

int WheelNotches(const QWheelEvent* wheel, int& rest) {
    rest += wheel->angleDelta().y();
    const int notches = rest / 120;
    rest -= notches * 120;
    return notches;
}

void RequestDeclarationClose(QWidget* window, bool modified, UserDialogs& dialogs) {
    if (modified && !dialogs.AskYesNo(kEscapeQuestion)) return;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) frame->close();
    else window->close();
}

void DecideDeclarationClose(QCloseEvent* event, bool& closing, const std::function<bool()>& modified,
                            UserDialogs& dialogs, const std::function<bool()>& save) {
    if (!closing && modified()) {
        closing = true;
        const bool saveFailed = dialogs.AskYesNo(kCloseQuestion) && !save() && modified();
        closing = false;
        // The user asked to keep the changes and they could not be written
        // (the error was shown): closing now would throw them away.
        if (saveFailed) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

}  // namespace kestrana
