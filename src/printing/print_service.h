#pragma once
// The seam through which the windows print: the print settings window for a
// declaration, the cars attachment and the statement print. The windows
// store their declaration into the shared record of its kind first.
#include <functional>

#include "records/declaration_kind.h"

class QWidget;

namespace kestrana {

struct StatementPrintInput;

class PrintService {
public:
    virtual ~PrintService() = default;
    // "Εκτύπωση" of a declaration window: the print settings for the kind.
    virtual void PrintDeclaration(DeclarationKind kind, QWidget* parent) = 0;
    // btPrintAuto of the E1 window: the print dialog first; once the user
    // confirms, `storeFields` takes the window into the shared E1 record
    // (false: stop), then the cars of that record are printed.
    virtual void PrintCars(QWidget* parent, const std::function<bool()>& storeFields) = 0;
    // bt10 (pdf false) and btPDF (pdf true) of the statement window.
    virtual void PrintStatement(const StatementPrintInput& input, bool pdf, QWidget* parent) = 0;
};

}  // namespace kestrana
