#pragma once
// The window of the taxable horsepower table, opened from the E1 cars page.
// Fixed information only.
#include <QDialog>

#include "info/horsepower_table.h"

class QTableWidget;

namespace kestrana {

class TfiConvertCc : public QDialog {
    Q_OBJECT
public:
    explicit TfiConvertCc(QWidget* parent = nullptr);

    QTableWidget* LeftTable() const { return left_; }    // 4 to 25
    QTableWidget* RightTable() const { return right_; }  // 26 to 46

private:
    QTableWidget* left_;
    QTableWidget* right_;
};

}  // namespace kestrana
