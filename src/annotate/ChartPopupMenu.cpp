#include "annotate/ChartPopupMenu.h"

#include "app/TForm5.h"
#include "common/AppContext.h"

ChartPopupMenu::ChartPopupMenu(AppContext& context, QWidget* parent)
    : QMenu(parent), context_(context)
{
    setObjectName(QStringLiteral("pm4"));
    N8_ = addItem("N8", tr("划线"));
    N4_ = addItem("N4", tr("全屏显示"));
    N2_ = addItem("N2", tr("正常显示"));
    N5_ = addItem("N5", tr("结束划线"));

    connect(N8_, &QAction::triggered, this, [this] { context_.state.lineMode = true; });
    connect(N5_, &QAction::triggered, this, [this] { context_.state.lineMode = false; });
    // The main window keeps its fixed size unless it is maximized through its own functions;
    // a page shown outside it (tests) simply maximizes or restores its top-level widget.
    connect(N4_, &QAction::triggered, this, [this] {
        QWidget* top = parentWidget() ? parentWidget()->window() : nullptr;
        if (auto* form = qobject_cast<TForm5*>(top))
            form->showFullWindow();
        else if (top)
            top->showMaximized();
    });
    connect(N2_, &QAction::triggered, this, [this] {
        QWidget* top = parentWidget() ? parentWidget()->window() : nullptr;
        if (auto* form = qobject_cast<TForm5*>(top))
            form->showNormalWindow();
        else if (top)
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
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(widget, &QWidget::customContextMenuRequested, this,
            [this, widget](const QPoint& pos) { popup(widget->mapToGlobal(pos)); });
}
