/*
 * Builds the chart popup menu with four named actions: two switch the shared drawing state's line
 * mode on and off, and two maximize or restore the window, through a signal when something listens
 * to it and directly otherwise. attachTo hooks the same menu to the right click of any widget.
 */
#include "annotate/ChartPopupMenu.h"

#include "common/AppContext.h"

#include <QMetaMethod>

ChartPopupMenu::ChartPopupMenu(AppContext& context, QWidget* parent)
    : QMenu(parent), context_(context)
{
    setObjectName(QStringLiteral("pm4"));
    N8_ = addItem("N8", tr("划线"));
    N4_ = addItem("N4", tr("全屏显示"));
    N2_ = addItem("N2", tr("正常显示"));
    N5_ = addItem("N5", tr("结束划线"));

    DrawingState& drawing = context_.drawing();
    // The connection's context is the drawing state itself, so it ends with the object the lambda
    // refers to.
    connect(N8_, &QAction::triggered, &drawing, [&drawing] { drawing.setLineMode(true); });
    connect(N5_, &QAction::triggered, &drawing, [&drawing] { drawing.setLineMode(false); });
    // The main window keeps its fixed size unless it is maximized through its own functions
    // and takes these requests; a page shown outside it (tests) simply maximizes or restores
    // its top-level widget.
    connect(N4_, &QAction::triggered, this, [this] {
        // When something listens to the signal, only the listener acts; the fallback runs only
        // while the signal is unconnected.
        if (isSignalConnected(QMetaMethod::fromSignal(&ChartPopupMenu::fullWindowRequested)))
            emit fullWindowRequested();
        else if (QWidget* top = parentWidget() ? parentWidget()->window() : nullptr)
            top->showMaximized();
    });
    connect(N2_, &QAction::triggered, this, [this] {
        if (isSignalConnected(QMetaMethod::fromSignal(&ChartPopupMenu::normalWindowRequested)))
            emit normalWindowRequested();
        else if (QWidget* top = parentWidget() ? parentWidget()->window() : nullptr)
            top->showNormal();
    });
}

QAction* ChartPopupMenu::addItem(const char* name, const QString& text)
{
    QAction* action = addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void ChartPopupMenu::attachTo(QWidget* widget)
{
    // CustomContextMenu makes the widget emit customContextMenuRequested with a position in widget
    // coordinates, which is mapped to global ones for popup.
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(widget, &QWidget::customContextMenuRequested, this,
            [this, widget](const QPoint& pos) { popup(widget->mapToGlobal(pos)); });
}
