#pragma once
#include <QDialog>

class formOnlineTippAbgabe : public QDialog {
    Q_OBJECT
public:
    explicit formOnlineTippAbgabe(QWidget* parent = nullptr);
};
