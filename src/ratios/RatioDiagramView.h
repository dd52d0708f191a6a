#pragma once

#include "ratios/ratio_diagrams.h"

#include <QWidget>

// Paints one level diagram of the ratio page.
class RatioDiagramView : public QWidget {
    Q_OBJECT
public:
    RatioDiagramView(xhc::RatioDiagram diagram, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    xhc::RatioDiagram diagram_;
};
