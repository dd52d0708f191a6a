#pragma once

#include <QDialog>

// "关于星衡策": the program's name, version, purpose and licence (GPL-3.0-or-later).
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};
