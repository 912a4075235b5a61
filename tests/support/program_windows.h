// The windows and the declarations index as the program entry wires them
// into the application object, for tests of the main window: the real
// declaration windows, fast entry, the about window and the horsepower table.
#pragma once

#include "e1/fastentry/tfi_fast_dil.h"
#include "e1/window/tfi_e1.h"
#include "e2/window/tfi_e2.h"
#include "info/window/tfi_about.h"
#include "info/window/tfi_convert_cc.h"
#include "platform/app_context.h"
#include "platform/modal_runner.h"
#include "platform/window_factory.h"
#include "shell/index_window/tfi_entypa_list.h"

namespace kestrana::test {

class ProgramWindows : public WindowFactory {
public:
    explicit ProgramWindows(AppContext& context) : context_(context) {}

    DeclarationView* NewDeclaration(DeclarationKind kind) override {
        if (kind == DeclarationKind::E2) return new TfiE2(context_);
        return new TfiE1(context_);
    }
    void ShowFastEntry(QWidget* parent) override { kestrana::ShowFastEntry(context_, parent); }
    void ShowAbout(QWidget* parent) override {
        kestrana::ShowAbout(context_.edition, context_.dialogs, context_.modal, parent);
    }
    void ShowHorsepowerTable(QWidget* parent) override {
        TfiConvertCc dialog(parent);
        context_.modal.Exec(dialog);
    }

private:
    AppContext& context_;
};

// Puts both into the context for as long as it lives.
struct ProgramServices {
    explicit ProgramServices(AppContext& context) : windows(context), chooser(context) {
        context.windows = &windows;
        context.chooser = &chooser;
    }
    ProgramWindows windows;
    IndexDeclarationChooser chooser;
};

}  // namespace kestrana::test
