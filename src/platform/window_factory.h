#pragma once
// The windows one window opens from another folder's: the main window's
// declaration windows, fast entry and the about window, the E1 window's
// horsepower table. The program entry gives the real ones; a test gives its own.
#include "records/declaration_kind.h"

class QWidget;

namespace kestrana {

class DeclarationView;

class WindowFactory {
public:
    virtual ~WindowFactory() = default;
    // A new, empty declaration window of the kind, with no parent yet; the
    // caller owns its widget.
    virtual DeclarationView* NewDeclaration(DeclarationKind kind) = 0;
    // Modal over `parent`, gone when they return.
    virtual void ShowFastEntry(QWidget* parent) = 0;
    virtual void ShowAbout(QWidget* parent) = 0;
    virtual void ShowHorsepowerTable(QWidget* parent) = 0;
};

}  // namespace kestrana
