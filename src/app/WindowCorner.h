#pragma once

class QWidget;

// The buttons beside the window's outer tab: "语言" (follow the system, 中文, English; stored in
// "设置.ini", taking effect at the next start) and "关于" (version and licence).
QWidget* makeWindowCorner(QWidget* window);
