#pragma once
// The main window: a parent for one declaration window at a time, with the
// program's actions, menus, toolbar, status bar and the welcome tiles.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "records/declaration_kind.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QPrinter;
class QStackedWidget;

namespace kestrana {

struct AppContext;
class DeclarationView;

class TfiMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfiMain(AppContext& context, QWidget* parent = nullptr);
    ~TfiMain() override;

    // Caption, automatic-check tick, first-activation flag, one-time copy.
    void StartUp();
    // The silent version check of start-up, unless its marker exists.
    void AutomaticCheck();

    // Jumps to the box of the code in the open declaration, where its kind
    // has find-code; false when nothing was found.
    bool FindCode(const QString& code);

    // Opens the stored declaration chosen in the index.
    void LoadDeclaration(DeclarationKind kind);
    // A new, empty declaration window; nullptr while one is open.
    DeclarationView* NewDeclaration(DeclarationKind kind);

    // The active declaration window (the widget inside the MDI child), or nullptr.
    QWidget* ActiveDeclaration() const;
    QMdiArea* MdiArea() const { return mdi_; }
    QAction* Action(const QString& name) const;

    bool KeepRunning() const { return keepRunning_; }
    // Only the online update hands over to an installer or the browser.
    void StopRunning() { keepRunning_ = false; }
    bool FirstActivationPending() const { return firstActivationPending_; }

    // Holds the copies and the printer of every print run.
    QPrinter& PrintSetup() { return *printer_; }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // An open declaration window as the main window sees it. What the enable
    // rules read of it is taken when it opens, so that they never ask a
    // window that is going away.
    struct OpenView {
        DeclarationView* view = nullptr;
        bool clearance = false;
        bool findCode = false;
    };

    // Enable rules: run when a declaration window opens, is activated, closes
    // or its changed mark moves.
    void ActionsUpdate();
    const OpenView* ActiveView() const;
    void RunOnActive(const std::function<void(DeclarationView&)>& command);
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    QWidget* CreateWelcomePanel();
    QAction* MakeAction(const char* name, const QString& caption, const QString& hint);
    QAction* MenuItem(QAction* action, const QString& caption);
    void EmptyFiles();
    void ToggleAutoCheck(bool ticked);
    void CheckNewVersionManually();
    void OpenLeaflet();
    void ShowAbout();
    void FastEntry();
    void PlaceTiles();
    void HighlightAllTiles();
    QMdiSubWindow* AddDeclarationWindow(DeclarationView& view);

    AppContext& context_;
    bool keepRunning_ = true;
    bool firstActivationPending_ = false;
    bool destroying_ = false;
    QMdiArea* mdi_ = nullptr;
    QStackedWidget* centre_ = nullptr;
    QWidget* welcome_ = nullptr;
    QLineEdit* edFind_ = nullptr;
    QAction* edFindAction_ = nullptr;
    QAction* miAutoCheck_ = nullptr;
    QFrame* tileFrames_[3] = {};
    QFrame* tileShadows_[3] = {};
    QLabel* tilePictures_[3] = {};
    std::unique_ptr<QPrinter> printer_;
    std::unordered_map<const QWidget*, OpenView> views_;  // by the declaration window
};

}  // namespace kestrana
