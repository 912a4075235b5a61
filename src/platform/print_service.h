#pragma once
// The seam through which the windows print: the print settings over a
// declaration, the cars attachment and the statement page. Every call is
// handed what it prints; the service keeps no declaration of its own.
#include <functional>
#include <optional>

class QWidget;

namespace kestrana {

class E1Record;
class E2Record;
struct StatementPrintInput;

class PrintService {
public:
    virtual ~PrintService() = default;
    // "Εκτύπωση" of a declaration window: the print settings over this declaration.
    virtual void PrintDeclaration(const E1Record& record, QWidget* parent) = 0;
    virtual void PrintDeclaration(const E2Record& record, QWidget* parent) = 0;
    // btPrintAuto of the E1 window: the print dialog first; once the user confirms, `record`
    // gives the declaration to print (nullopt: stop, the reason already shown).
    virtual void PrintCars(QWidget* parent, const std::function<std::optional<E1Record>()>& record) = 0;
    // bt10 (pdf false) and btPDF (pdf true) of the statement window.
    virtual void PrintStatement(const StatementPrintInput& input, bool pdf, QWidget* parent) = 0;
};

}  // namespace kestrana
