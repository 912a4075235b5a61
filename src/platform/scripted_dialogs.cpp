/*
 * Records every dialog a test's code raises in `shown`, answers questions from the front of the
 * answer queues and closes modal windows through queued actions, never waiting for a user. Exec
 * follows what a QDialog's exec does with the result, the shown state and delete-on-close, so
 * dialogs that depend on these behave as in a real run.
 */
#include "platform/scripted_dialogs.h"

#include <QApplication>
#include <QDialog>

namespace kestrana {

void ScriptedDialogs::ShowMessage(const std::string& text) { shown.push_back({DialogKind::Message, text}); }

void ScriptedDialogs::ShowError(const std::string& text) { shown.push_back({DialogKind::Error, text}); }

bool ScriptedDialogs::AskYesNo(const std::string& text, DefaultAnswer byDefault) {
    shown.push_back({DialogKind::Question, text, byDefault});
    // An empty queue gives defaultAnswer, so an unscripted question still returns an answer.
    if (answers.empty()) return defaultAnswer;
    bool answer = answers.front();
    answers.pop_front();
    return answer;
}

Answer ScriptedDialogs::AskYesNoCancel(const std::string& text) {
    // Without choices the question goes to AskYesNo, which records it itself; recording here as
    // well would list it twice.
    if (choices.empty()) return AskYesNo(text, DefaultAnswer::Yes) ? Answer::Yes : Answer::No;
    shown.push_back({DialogKind::Question, text, DefaultAnswer::Yes});
    const Answer answer = choices.front();
    choices.pop_front();
    return answer;
}

bool ScriptedDialogs::OpenDocument(const std::string& pathOrUrl) {
    shown.push_back({DialogKind::OpenDocument, pathOrUrl});
    return openDocumentResult;
}

bool ScriptedDialogs::StartProgram(const std::string& path) {
    shown.push_back({DialogKind::StartProgram, path});
    return startProgramResult;
}

void ScriptedDialogs::ExpectModal(int result) {
    // done() sets the result and closes the dialog as a button would.
    modalActions_.push_back([result](QDialog& dialog) { dialog.done(result); });
}

int ScriptedDialogs::Exec(QDialog& dialog) {
    shown.push_back({DialogKind::Modal, dialog.objectName().toStdString()});
    // As exec() does: start from Rejected, keep the dialog alive until the
    // result is read, show it and let pending events settle.
    const bool deleteOnClose = dialog.testAttribute(Qt::WA_DeleteOnClose);
    // Turned off so that done() cannot delete the dialog before its result is read; deleteLater
    // below performs the deletion afterwards.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.setResult(0);
    dialog.show();
    QApplication::processEvents();
    if (modalActions_.empty()) {
        dialog.done(defaultModalResult);
    } else {
        ModalAction action = std::move(modalActions_.front());
        modalActions_.pop_front();
        action(dialog);
        // Lets slots queued by the action's clicks run before the result is read.
        QApplication::processEvents();
    }
    int result = dialog.result();
    dialog.hide();
    if (deleteOnClose) dialog.deleteLater();
    return result;
}

std::vector<std::string> ScriptedDialogs::TextsOf(DialogKind kind) const {
    std::vector<std::string> out;
    for (const auto& s : shown)
        if (s.kind == kind) out.push_back(s.text);
    return out;
}

std::vector<DefaultAnswer> ScriptedDialogs::QuestionDefaults() const {
    std::vector<DefaultAnswer> out;
    for (const auto& s : shown)
        if (s.kind == DialogKind::Question && s.byDefault) out.push_back(*s.byDefault);
    return out;
}

std::vector<std::string> ScriptedDialogs::Texts() const {
    std::vector<std::string> out;
    for (const auto& s : shown) out.push_back(s.text);
    return out;
}

}  // namespace kestrana
