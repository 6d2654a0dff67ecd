#pragma once
#include <QDialog>

class formSystemauswertung : public QDialog {
    Q_OBJECT
public:
    explicit formSystemauswertung(QWidget* parent = nullptr);
};
