/*
 * Builds the main window, whose centre is a stack that shows three clickable welcome tiles while
 * no declaration is open and the MDI area otherwise. Named actions are created first and then
 * reached through menus, the toolbar and window-wide shortcuts. Declaration windows come from the
 * context's window factory or chooser. Each is registered in views_ with its clearance and
 * find-code abilities captured when it opens, and dropped from views_ when it is destroyed.
 * ActionsUpdate re-reads that map on every open, activation, close or change of modified mark,
 * enabling commands and switching the centre. StartUp is expected after construction, and closing
 * first closes every declaration window.
 */
#include "shell/tfi_main.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include "controls/maker_logo.h"
#include "editions/edition.h"
#include "platform/app_context.h"
#include "platform/declaration_chooser.h"
#include "platform/declaration_view.h"
#include "platform/paths.h"
#include "platform/update_service.h"
#include "platform/user_dialogs.h"
#include "platform/window_factory.h"
#include "records/declarations_store.h"
#include "shell/shell_files.h"
#include "shell/shell_parts.h"
#include "shell/tfi_restore_deleted.h"

namespace kestrana {

namespace {

// Converts with QString::fromStdString, which reads the bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The program's folder: the base folder of the declarations store (the
// working folder when it names none), where the markers live beside Tables.
std::filesystem::path ProgramFolderOf(const AppContext& context) {
    const std::string& base = context.store.BaseDir();
    // An empty base falls back to the process's current folder, so the markers and the leaflet are
    // looked up there instead.
    return base.empty() ? std::filesystem::path(QDir::currentPath().toStdString()) : std::filesystem::path(base);
}

// n must be 0, 1 or 2: the same index that TilePicture and PlaceTiles use, one below the tile's
// tag.
QColor TileColour(int n) {
    static const QColor colours[3] = {QColor(21, 101, 192), QColor(46, 125, 50), QColor(239, 108, 0)};
    return colours[n];
}

// A tile picture: coloured card with a large symbol and the command's text.
QPixmap TilePicture(int n, const QSize& size) {
    // Symbol and caption are picked by the same index n, so entry n of both arrays belongs to the
    // tile whose tag is n + 1 in eventFilter.
    static const char* symbols[3] = {"Ε1", "Ε2", "↻"};
    static const char* texts[3] = {"Δήλωση Εισοδήματος Ε1\n(Φυσικών Προσώπων)", "Δήλωση Μισθωμάτων\nΑκινήτων Ε2",
                                   "Έλεγχος Νέας Έκδοσης"};
    QPixmap pix(size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Vertical gradient from a 30% lighter shade at the top to the plain tile colour at the
    // bottom.
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, TileColour(n).lighter(130));
    g.setColorAt(1, TileColour(n));
    p.fillRect(pix.rect(), g);
    p.setPen(Qt::white);
    QFont big("Arial", 44, QFont::Bold);
    p.setFont(big);
    // The symbol takes the top 55% of the card, starting 10 pixels down; for a 218-pixel picture
    // that is a band 119 pixels high.
    p.drawText(QRect(0, 10, size.width(), size.height() * 55 / 100), Qt::AlignCenter, symbols[n]);
    QFont small("Arial", 12, QFont::Bold);
    p.setFont(small);
    // The caption fills the lower 45% with 8-pixel side and bottom margins and wraps on words; for
    // 218 pixels it starts at y 119, is 202 wide and 98 - 8 = 90 high.
    p.drawText(QRect(8, size.height() * 55 / 100, size.width() - 16, size.height() * 45 / 100 - 8),
               Qt::AlignCenter | Qt::TextWordWrap, texts[n]);
    return pix;
}

QIcon PaintedIcon(const QString& glyph, const QColor& colour) {
    // Draws a coloured rounded square inset by 1 pixel on a transparent 32x32 pixmap and centres
    // the glyph on it in white bold.
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.setPen(Qt::white);
    p.setFont(QFont("Arial", 15, QFont::Bold));
    p.drawText(pix.rect(), Qt::AlignCenter, glyph);
    return QIcon(pix);
}

// Draws a printer in three shapes on a transparent 32x32 pixmap: a sheet on top, a dark rounded
// body, and a white output sheet with two text lines.
QIcon PrinterIcon() {
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(90, 90, 100));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 20, 14, 9));
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawLine(11, 24, 21, 24);
    p.drawLine(11, 27, 19, 27);
    return QIcon(pix);
}

// The logo opens the maker's site when clicked.
class LogoLabel : public QLabel {
public:
    // The dialogs are held by reference, so the UserDialogs object must outlive the label.
    LogoLabel(UserDialogs& dialogs, QWidget* parent) : QLabel(parent), dialogs_(dialogs) {
        setObjectName("imLogo");
        setPixmap(MakerLogo(36));
        setCursor(Qt::PointingHandCursor);
        setToolTip(kMakerSite);
        setContentsMargins(12, 0, 8, 0);
    }

protected:
    // Only a left release that ends inside the label opens the site, so a press dragged off the
    // logo does nothing.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            dialogs_.OpenDocument(kMakerSite);
    }

private:
    UserDialogs& dialogs_;
};

// Enter in the find box runs the search and goes no further.
class FindBox : public QLineEdit {
public:
    // The callback is stored and run on each Return or keypad Enter.
    FindBox(std::function<void()> onEnter, QWidget* parent) : QLineEdit(parent), onEnter_(std::move(onEnter)) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Both the main Return key and the keypad Enter run the search.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            onEnter_();
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
    // Coming back to the box selects the last code, so the next one replaces
    // it; by a click, once the click has placed the cursor.
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        selectOnRelease_ = e->reason() == Qt::MouseFocusReason;
        if (!selectOnRelease_) selectAll();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLineEdit::mouseReleaseEvent(e);
        if (selectOnRelease_) selectAll();
        // Cleared after each release, so later clicks inside an already focused box just place the
        // cursor.
        selectOnRelease_ = false;
    }

private:
    std::function<void()> onEnter_;
    bool selectOnRelease_ = false;
};

}  // namespace

// The printer is created once at high resolution, so copies and printer choice carry over from one
// print run to the next.
TfiMain::TfiMain(AppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName("fiMain");
    setWindowTitle(Q(context_.edition.title));  // replaced by StartUp
    setWindowIcon(PaintedIcon("Κ", QColor(21, 101, 192)));
    resize(1280, 900);

    mdi_ = new QMdiArea;
    mdi_->setObjectName("MdiArea");
    mdi_->setBackground(QColor(171, 171, 171));
    centre_ = new QStackedWidget;
    // The welcome panel is added first, so the stack shows it until a declaration opens.
    centre_->addWidget(CreateWelcomePanel());
    centre_->addWidget(mdi_);
    setCentralWidget(centre_);

    // Actions must exist before menus and toolbar are built, because these fetch them by object
    // name through Action, which gives nullptr for a name not yet made.
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();

    // Each change of the active MDI child reruns the enable rules.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { ActionsUpdate(); });
    // With no declaration open this disables save, print and clearance, hides the status bar and
    // the find box, and shows the welcome panel.
    ActionsUpdate();
}

TfiMain::~TfiMain() {
    // The MDI area still signals while the children go away.
    destroying_ = true;
    mdi_->disconnect(this);
    // The declaration windows go first, while the list that follows them is whole.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) delete sub;
}

// Actions are parented to the window, so Action finds them later and they are freed with it; an
// empty hint falls back to the caption as the tooltip.
QAction* TfiMain::MakeAction(const char* name, const QString& caption, const QString& hint) {
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    // Hints are tooltips only: a status tip would be painted over the fixed
    // key panels of the status bar.
    a->setToolTip(hint.isEmpty() ? caption : hint);
    return a;
}

// A menu entry with its own caption that runs, and follows the state of, an action.
QAction* TfiMain::MenuItem(QAction* action, const QString& caption) {
    // The key is shown beside the caption but belongs to the action alone:
    // two actions on one key are an ambiguous shortcut and neither runs.
    const QString key = action->shortcut().toString(QKeySequence::NativeText);
    // For Save with F2 the caption gets a tab and the native text of F2 appended, which menus draw
    // right-aligned as the key.
    auto* item = new QAction(key.isEmpty() ? caption : caption + "\t" + key, this);
    // Drops the first two characters of the action's name, so acSave becomes miSave; every action
    // passed here has a two-letter prefix.
    item->setObjectName(QString("mi") + action->objectName().mid(2));
    item->setToolTip(action->toolTip());
    item->setEnabled(action->isEnabled());
    // Triggering the item triggers the action, so each command's handler is connected in one place
    // only.
    connect(item, &QAction::triggered, action, &QAction::trigger);
    // Only the enabled state is followed, now and on each change of the action; text and tooltip
    // are copied once.
    connect(action, &QAction::changed, item, [item, action] { item->setEnabled(action->isEnabled()); });
    return item;
}

// F2, F8 and Alt+X get an application-wide shortcut context, so they fire even while focus is
// inside a declaration window.
void TfiMain::CreateActions() {
    QAction* a;
    a = MakeAction("acE1", "Δήλωση Εισοδήματος Ε1 (Φυσικών Προσώπων)", "Δήλωση Ε1 (Φυσικών Προσώπων)");
    connect(a, &QAction::triggered, this, [this] { NewDeclaration(DeclarationKind::E1); });
    a = MakeAction("acE2", "Δήλωση Μισθώματα Ακινήτων Ε2", "Δήλωση Ε2 (Μισθώματα Ακινήτων)");
    connect(a, &QAction::triggered, this, [this] { NewDeclaration(DeclarationKind::E2); });
    a = MakeAction("acFastEntry", "Σύντομη Δήλωση με κωδικούς", "Σύντομη Δήλωση");
    connect(a, &QAction::triggered, this, &TfiMain::FastEntry);
    a = MakeAction("acLoadE1", "Ευρετήριο Δηλώσεων Ε1", "");
    connect(a, &QAction::triggered, this, [this] { LoadDeclaration(DeclarationKind::E1); });
    a = MakeAction("acLoadE2", "Ευρετήριο Δηλώσεων Ε2", "");
    connect(a, &QAction::triggered, this, [this] { LoadDeclaration(DeclarationKind::E2); });
    a = MakeAction("acSave", "Αποθήκευση", "");
    a->setShortcut(QKeySequence(Qt::Key_F2));
    a->setShortcutContext(Qt::ApplicationShortcut);
    a->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // Save, Save As and Print act only on the active declaration view; with none registered,
    // RunOnActive does nothing.
    connect(a, &QAction::triggered, this, [this] { RunOnActive([](DeclarationView& v) { v.Save(); }); });
    a = MakeAction("acSaveAs", "Αποθήκευση Ως...", "");
    connect(a, &QAction::triggered, this, [this] { RunOnActive([](DeclarationView& v) { v.SaveAs(); }); });
    a = MakeAction("acPrint", "Εκτύπωση", "");
    a->setIcon(PrinterIcon());
    connect(a, &QAction::triggered, this, [this] { RunOnActive([](DeclarationView& v) { v.Print(); }); });
    a = MakeAction("acEka", "Εκκαθάριση φόρου", "");
    a->setShortcut(QKeySequence(Qt::Key_F8));
    a->setShortcutContext(Qt::ApplicationShortcut);
    a->setIcon(PaintedIcon("€", QColor(198, 40, 40)));
    connect(a, &QAction::triggered, this, [this] {
        RunOnActive([](DeclarationView& v) {
            // The view is asked again at run time whether it has a clearance before it is run.
            if (v.HasClearance()) v.RunClearance();
        });
    });
    a = MakeAction("acEmptyFiles", "Διαγραφή Αρχείων", "");
    connect(a, &QAction::triggered, this, &TfiMain::EmptyFiles);
    a = MakeAction("acRestoreDeleted", "Επαναφορά Διαγραμμένων Δηλώσεων", "");
    connect(a, &QAction::triggered, this, [this] { RestoreDeletedDeclarations(context_, this); });
    a = MakeAction("acExit", "Έξοδος", "");
    a->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    a->setShortcutContext(Qt::ApplicationShortcut);
    // Exit goes through close, so closeEvent still lets each open declaration ask about unsaved
    // changes.
    connect(a, &QAction::triggered, this, &QWidget::close);
    // Shortcuts must work while focus is anywhere in the window.
    for (QAction* each : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) addAction(each);
}

// Searches direct children only and gives nullptr for an unknown name.
QAction* TfiMain::Action(const QString& name) const { return findChild<QAction*>(name, Qt::FindDirectChildrenOnly); }

// Menu entries are separate QActions made by MenuItem, so each key is registered once, on its ac
// action; some captions differ from the action's own text.
void TfiMain::CreateMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu("Αρχείο");
    file->setObjectName("mnFile");
    file->addAction(MenuItem(Action("acSave"), Action("acSave")->text()));
    file->addAction(MenuItem(Action("acSaveAs"), Action("acSaveAs")->text()));
    file->addSeparator();
    file->addAction(MenuItem(Action("acPrint"), Action("acPrint")->text()));
    file->addSeparator();
    file->addAction(MenuItem(Action("acExit"), Action("acExit")->text()));

    QMenu* persons = bar->addMenu("Φυσικά Πρόσωπα");
    persons->setObjectName("mnPersons");
    persons->addAction(MenuItem(Action("acE1"), "Δήλωση Εισοδήματος Ε1"));
    persons->addAction(MenuItem(Action("acFastEntry"), "Σύντομη Δήλωση με κωδικούς Ε1"));
    persons->addAction(MenuItem(Action("acLoadE1"), Action("acLoadE1")->text()));

    QMenu* estate = bar->addMenu("Ακίνητα");
    estate->setObjectName("mnEstate");
    estate->addAction(MenuItem(Action("acE2"), "Δήλωση Μισθωμάτων Ακινήτων Ε2"));
    estate->addAction(MenuItem(Action("acLoadE2"), Action("acLoadE2")->text()));

    QMenu* tools = bar->addMenu("Βοηθητικά");
    tools->setObjectName("mnTools");
    tools->addAction(MenuItem(Action("acEmptyFiles"), Action("acEmptyFiles")->text()));
    tools->addAction(MenuItem(Action("acRestoreDeleted"), Action("acRestoreDeleted")->text()));
    tools->addSeparator();
    // The leaflet, about and version entries are not backed by an ac action, so ActionsUpdate
    // never disables them.
    QAction* leaflet = tools->addAction("Φυλλάδιο οδηγιών", this, &TfiMain::OpenLeaflet);
    leaflet->setObjectName("miLeaflet");
    tools->addSeparator();
    QAction* about = tools->addAction("Πληροφορίες για το \"" + Q(context_.edition.title) + "\"", this,
                                      &TfiMain::ShowAbout);
    about->setObjectName("miAbout");
    tools->addSeparator();
    QAction* check = tools->addAction("Έλεγχος Νέας Έκδοσης", this, &TfiMain::CheckNewVersionManually);
    check->setObjectName("miNewVersion");
    // Starts ticked; StartUp replaces the tick with the setting read from the program folder.
    miAutoCheck_ = tools->addAction("Αυτόματος έλεγχος νέων εκδόσεων κατα την εκκίνηση");
    miAutoCheck_->setObjectName("miAutoCheck");
    miAutoCheck_->setCheckable(true);
    miAutoCheck_->setChecked(true);
    // triggered carries the tick after it has toggled.
    connect(miAutoCheck_, &QAction::triggered, this, &TfiMain::ToggleAutoCheck);
}

void TfiMain::CreateToolBar() {
    QToolBar* bar = addToolBar("Εργαλεία");
    bar->setObjectName("ToolBar1");
    bar->setMovable(false);
    bar->setIconSize(QSize(32, 32));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The toolbar reuses the ac actions themselves, so it shares their enabled state and icons
    // with what the menus forward to.
    bar->addAction(Action("acSave"));
    bar->addAction(Action("acPrint"));
    bar->addAction(Action("acEka"));
    bar->addSeparator();
    // The lambda reads edFind_ when Enter is pressed, after the assignment has run, and ignores
    // FindCode's result.
    edFind_ = new FindBox([this] { FindCode(edFind_->text()); }, bar);
    edFind_->setObjectName("edFind");
    edFind_->setFixedWidth(90);
    edFind_->setPlaceholderText("Κωδικός");
    edFind_->setToolTip("Αναζήτηση Κωδικού. Γράψτε το κωδικό της δήλωσης και πατήστε enter");
    // The action returned by addWidget is kept, because a widget in a toolbar is shown or hidden
    // through that action; ActionsUpdate uses it.
    edFindAction_ = bar->addWidget(edFind_);
    auto* spacer = new QWidget(bar);
    // The expanding spacer pushes the logo to the right end of the toolbar.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    bar->addWidget(new LogoLabel(context_.dialogs, bar));
}

void TfiMain::CreateStatusBar() {
    static const struct {
        const char* text;
        int width;
    } panels[] = {
        {"PgDn = Επόμενη Σελίδα", 140},
        {"PgUp = Προηγούμενη Σελίδα", 150},
        {"Ctrl + PgDn = Μετακίνηση Κάτω", 170},
        {"Ctrl + PgUp = Μετακίνηση Πάνω", 170},
        {"F2 = Αποθήκευση", 50},
    };
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(false);
    // Panels are named StatusPanel0 to StatusPanel4 in table order.
    int i = 0;
    for (const auto& panel : panels) {
        auto* label = new QLabel(panel.text, bar);
        label->setObjectName(QString("StatusPanel%1").arg(i++));
        // At least the designed width; never cut the text.
        label->setMinimumWidth(panel.width);
        label->setFrameShape(QFrame::StyledPanel);
        label->setContentsMargins(4, 0, 4, 0);
        bar->addWidget(label);
    }
}

// The panel is filtered so that resizes re-lay the tiles and mouse moves over the bare background
// reset the cards; mouse tracking is needed to get moves with no button held.
QWidget* TfiMain::CreateWelcomePanel() {
    welcome_ = new QWidget;
    welcome_->setObjectName("MainPanel1");
    welcome_->setAutoFillBackground(true);
    QPalette pal = welcome_->palette();
    pal.setColor(QPalette::Window, QColor(236, 240, 245));
    welcome_->setPalette(pal);
    welcome_->setMouseTracking(true);
    welcome_->installEventFilter(this);

    auto* title = new QLabel(Q(context_.edition.caption), welcome_);
    title->setObjectName("lbWelcome");
    title->setFont(QFont("Arial", 20, QFont::Bold));
    title->setStyleSheet("color: rgb(21,101,192);");
    title->setAlignment(Qt::AlignCenter);

    // Each tile is a shadow frame, then a card frame created after it so it stacks above, and a
    // picture label inside the card; tags run 1 to 3 while the array index runs 0 to 2.
    for (int i = 0; i < 3; ++i) {
        const int tag = i + 1;
        auto* shadow = new QFrame(welcome_);
        shadow->setObjectName(QString("P%1B").arg(tag));
        shadow->setAutoFillBackground(true);
        QPalette sp = shadow->palette();
        sp.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Dark));
        shadow->setPalette(sp);

        auto* frame = new QFrame(welcome_);
        frame->setObjectName(QString("P%1F").arg(tag));
        // The tag lets eventFilter find this card from its picture by the name P<tag>F.
        frame->setProperty("tag", tag);
        frame->setAutoFillBackground(true);
        frame->setBackgroundRole(QPalette::Highlight);

        auto* picture = new QLabel(frame);
        picture->setObjectName(QString("imgP%1").arg(tag));
        picture->setProperty("tag", tag);
        picture->setCursor(Qt::PointingHandCursor);
        picture->setScaledContents(true);
        picture->setMouseTracking(true);
        // Pictures are filtered so that presses and releases on them act like buttons.
        picture->installEventFilter(this);

        tileShadows_[i] = shadow;
        tileFrames_[i] = frame;
        tilePictures_[i] = picture;
    }
    // The first placement uses the panel's size before it is shown; the Resize filter places them
    // again once it has a real size.
    PlaceTiles();
    return welcome_;
}

// For a 1000x600 panel: total 760, left (1000-760)/2 = 120, top (600-220)/2 = 190, title at y 120;
// panels narrower than 780 pin left at 10 and those under 360 tall pin top at 70.
void TfiMain::PlaceTiles() {
    const QSize tile(220, 220);
    const int gap = 50;
    const int total = 3 * tile.width() + 2 * gap;
    const int left = std::max(10, (welcome_->width() - total) / 2);
    const int top = std::max(70, (welcome_->height() - tile.height()) / 2);
    if (auto* title = welcome_->findChild<QLabel*>("lbWelcome")) title->setGeometry(0, top - 70, welcome_->width(), 40);
    for (int i = 0; i < 3; ++i) {
        const QPoint at(left + i * (tile.width() + gap), top);
        // The shadow sits 7 pixels right and 6 down behind its card.
        tileShadows_[i]->setGeometry(QRect(at + QPoint(7, 6), tile));
        tileFrames_[i]->setGeometry(QRect(at, tile));
        // Resetting to Highlight drops any pressed colour left on the card.
        tileFrames_[i]->setBackgroundRole(QPalette::Highlight);
        // The picture is inset 1 pixel inside the card, so it is 218x218.
        tilePictures_[i]->setGeometry(1, 1, tile.width() - 2, tile.height() - 2);
        // The tile is painted again only when the picture's size differs from its pixmap's, so
        // repeated resize events do not redraw the same picture.
        if (tilePictures_[i]->pixmap().size() != tilePictures_[i]->size())
            tilePictures_[i]->setPixmap(TilePicture(i, tilePictures_[i]->size()));
    }
}

// Restores every card to its normal colour; runs on mouse moves over the bare panel.
void TfiMain::HighlightAllTiles() {
    for (QFrame* f : tileFrames_) f->setBackgroundRole(QPalette::Highlight);
}

bool TfiMain::eventFilter(QObject* watched, QEvent* e) {
    if (watched == welcome_) {
        if (e->type() == QEvent::Resize) PlaceTiles();
        if (e->type() == QEvent::MouseMove) HighlightAllTiles();
        // Returning false lets the panel still handle its own resize and move events.
        return false;
    }
    const QVariant tag = watched->property("tag");
    // Only the picture labels carry both a tag and an imgP name; any other watched object passes
    // through untouched.
    if (!tag.isValid() || !watched->objectName().startsWith("imgP")) return false;
    auto* frame = welcome_->findChild<QFrame*>(QString("P%1F").arg(tag.toInt()));
    if (!frame) return false;
    switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) break;
            // A left press shifts the card 4 pixels down and right toward its shadow and recolours
            // it; returning true keeps the press from the label.
            frame->move(frame->pos() + QPoint(4, 4));
            frame->setBackgroundRole(QPalette::ToolTipBase);
            return true;
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() != Qt::LeftButton) break;
            // The release undoes the same 4-pixel shift, so the card is back in place only when
            // each press has its release.
            frame->move(frame->pos() - QPoint(4, 4));
            frame->setBackgroundRole(QPalette::Highlight);
            auto* picture = static_cast<QWidget*>(watched);
            // The command runs only when the release is still over the picture, so dragging off
            // the tile cancels it.
            if (picture->rect().contains(me->position().toPoint())) {
                // Runs after the event has returned: the command may open modal windows.
                const int n = tag.toInt();
                QTimer::singleShot(0, this, [this, n] {
                    // Tag 1 runs the E1 action, tag 2 the E2 action, and any other tag the manual
                    // version check.
                    if (n == 1) Action("acE1")->trigger();
                    else if (n == 2) Action("acE2")->trigger();
                    else CheckNewVersionManually();
                });
            }
            return true;
        }
        // A move over a picture resets only its own card, and the event still goes on to the
        // label.
        case QEvent::MouseMove: frame->setBackgroundRole(QPalette::Highlight); return false;
        default: break;
    }
    return false;
}

// Acts on the first activation after StartUp armed the flag; the flag is cleared before the check,
// so the news step runs at most once.
bool TfiMain::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && firstActivationPending_) {
        firstActivationPending_ = false;
        // News is shown only when the news marker exists in the program folder and an update
        // service is present; it is posted so that activation finishes first.
        if (std::filesystem::exists(ProgramFolderOf(context_) / context_.edition.newsMarker) && context_.update)
            QTimer::singleShot(0, this, [this] { context_.update->ShowNews(this); });
    }
    return QMainWindow::event(e);
}

void TfiMain::closeEvent(QCloseEvent* e) {
    // An open declaration asks about its unsaved changes when it closes, so
    // it closes first; the program ends only once it has gone.
    mdi_->closeAllSubWindows();
    // Any child still visible means the user kept it open, so the close is ignored and the program
    // goes on running.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (sub->isVisible()) {
            e->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(e);
}

// Meant to run after construction: it sets the caption, reads the automatic-check tick, arms the
// news check for the next activation, removes leftover saves and copies declarations from an older
// install, all against the same program folder.
void TfiMain::StartUp() {
    setWindowTitle(Q(context_.edition.caption));
    miAutoCheck_->setChecked(AutoCheckEnabled(ProgramFolderOf(context_), context_.edition));
    firstActivationPending_ = true;
    RemoveLeftoverSaves(ProgramFolderOf(context_), context_.edition);
    CopyOldDeclarations(ProgramFolderOf(context_), context_.edition, CurrentOldInstallPlaces());
}

// Runs the silent check only when the stored setting allows it and an update service exists; a
// false result stops the program, but unlike the manual check it leaves the window open.
void TfiMain::AutomaticCheck() {
    if (AutoCheckEnabled(ProgramFolderOf(context_), context_.edition) && context_.update &&
        !context_.update->CheckNewVersion(false, this))
        StopRunning();
}

// A false result from the interactive check stops running, and the window closes whenever
// keepRunning_ is false, including after a stop made earlier.
void TfiMain::CheckNewVersionManually() {
    if (context_.update && !context_.update->CheckNewVersion(true, this)) StopRunning();
    if (!keepRunning_) close();
}

// The tick is set to the state ApplyAutoCheckSwitch returns, not to the one just clicked.
void TfiMain::ToggleAutoCheck(bool ticked) {
    miAutoCheck_->setChecked(ApplyAutoCheckSwitch(ProgramFolderOf(context_), context_.edition, ticked));
}

// The question defaults to No; only a yes empties the whole store.
void TfiMain::EmptyFiles() {
    if (!context_.dialogs.AskYesNo("Να γίνει διαγραφή όλων των αρχείων;  Προσοχή με την επιλογή "
                                   "αυτή διαγράφονται όλες οι δηλώσεις.",
                                   DefaultAnswer::No))
        return;
    context_.store.DeleteAll();
}

void TfiMain::OpenLeaflet() {
    // A guide of the user's own in the working folder comes first, then the one the program ships.
    const auto leaflet = FindShippedFile(ProgramFolderOf(context_), context_.shippedDir, context_.edition.leaflet);
    if (!leaflet) {
        // A missing leaflet and a failed open get different messages, and the second names the
        // file.
        context_.dialogs.ShowMessage(LeafletMissingMessage(context_.edition));
        return;
    }
    if (!context_.dialogs.OpenDocument(leaflet->string()))
        context_.dialogs.ShowMessage(NoPdfViewerMessage(leaflet->string()));
}

// Does nothing when the context has no window factory.
void TfiMain::ShowAbout() {
    if (context_.windows) context_.windows->ShowAbout(this);
}

// Does nothing when the context has no window factory.
void TfiMain::FastEntry() {
    if (context_.windows) context_.windows->ShowFastEntry(this);
}

// Falls back to the first child when the area reports no current one; gives nullptr with no
// children.
QWidget* TfiMain::ActiveDeclaration() const {
    QMdiSubWindow* sub = mdi_->currentSubWindow();
    if (!sub) {
        const auto list = mdi_->subWindowList();
        if (!list.isEmpty()) sub = list.first();
    }
    return sub ? sub->widget() : nullptr;
}

// Gives nullptr when no declaration window is open or its widget is not registered in views_.
const TfiMain::OpenView* TfiMain::ActiveView() const {
    const auto it = views_.find(ActiveDeclaration());
    return it == views_.end() ? nullptr : &it->second;
}

// Does nothing when there is no active view.
void TfiMain::RunOnActive(const std::function<void(DeclarationView&)>& command) {
    if (const OpenView* active = ActiveView()) command(*active->view);
}

void TfiMain::ActionsUpdate() {
    // During destruction the MDI area's children still emit signals, and this guard stops those
    // from touching the actions and widgets.
    if (destroying_) return;
    const OpenView* active = ActiveView();
    const bool open = active != nullptr;
    const bool clearance = open && active->clearance;
    const bool findCode = open && active->findCode;
    // The status bar with its key panels shows only while a declaration is open.
    statusBar()->setVisible(open);
    for (const char* name : {"acSave", "acSaveAs", "acPrint"}) Action(name)->setEnabled(open);
    Action("acEka")->setEnabled(clearance);
    edFindAction_->setVisible(findCode);
    // A code looked up in one declaration means nothing for the next.
    if (!findCode && !edFind_->text().isEmpty()) edFind_->clear();
    // New and load commands are disabled while a declaration is open, so only one declaration
    // window exists at a time.
    for (const char* name : {"acE1", "acE2", "acFastEntry", "acLoadE1", "acLoadE2"}) Action(name)->setEnabled(!open);
    // The centre switches back to the welcome panel once the last declaration is gone.
    centre_->setCurrentWidget(open ? static_cast<QWidget*>(mdi_) : welcome_);
}

// False when no view is active, when its kind has no find-code, or when the view finds nothing.
bool TfiMain::FindCode(const QString& code) {
    const OpenView* active = ActiveView();
    return active && active->findCode && active->view->FindCode(code.toStdString());
}

QMdiSubWindow* TfiMain::AddDeclarationWindow(DeclarationView& view) {
    QWidget* window = view.Widget();
    // Both the inner widget and its MDI child delete themselves on close.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Clearance and find-code are read once, here, when the window opens.
    views_[window] = OpenView{&view, view.HasClearance(), view.HasFindCode()};
    // Only the key is used: the window is gone by then.
    connect(window, &QObject::destroyed, this, [this, window] { views_.erase(window); });
    // Each change of the modified mark reruns the enable rules; the flag itself is not used.
    view.WatchModified(this, [this](bool) { ActionsUpdate(); });
    QMdiSubWindow* sub = mdi_->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());  // also shown in the menu bar while maximised
    // After a child is destroyed, ActionsUpdate is posted to a later turn of the event loop, once
    // the MDI area no longer lists that child.
    connect(sub, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { ActionsUpdate(); }); });
    centre_->setCurrentWidget(mdi_);
    // Shown maximised, so the window icon appears in the menu bar.
    sub->showMaximized();
    window->setFocus();
    ActionsUpdate();
    return sub;
}

DeclarationView* TfiMain::NewDeclaration(DeclarationKind kind) {
    // Also gives nullptr when the factory returns no view.
    if (ActiveDeclaration() || !context_.windows) return nullptr;  // one declaration window at a time
    DeclarationView* view = context_.windows->NewDeclaration(kind);
    if (view) AddDeclarationWindow(*view);
    return view;
}

void TfiMain::LoadDeclaration(DeclarationKind kind) {
    if (ActiveDeclaration() || !context_.chooser) return;
    // Choosing nothing ends here, before any window is made.
    const std::optional<ChosenDeclaration> chosen = context_.chooser->Choose(kind, this);
    if (!chosen) return;
    // The row's own file; one that cannot be read (or vanished meanwhile)
    // has been reported and leaves no empty window behind.
    DeclarationView* view = NewDeclaration(kind);
    // Returns after a successful open; after a failed one the MDI child that holds the new window
    // is deleted at once.
    if (!view || view->OpenDeclarationFile(chosen->file)) return;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget() == view->Widget()) delete sub;
    // Runs at once so the welcome panel and the new and load commands come back.
    ActionsUpdate();
}

}  // namespace kestrana
