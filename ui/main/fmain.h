#pragma once
#include <QMainWindow>

// The program's working window.
class Tfmain : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfmain(QWidget *parent = nullptr);
};

extern Tfmain *fmain;
