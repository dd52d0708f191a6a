#pragma once

#include "common/DrawingState.h"

#include <QString>

#include <map>
#include <memory>

class NodeTableWriter;

namespace xhc {
class SnapshotHistory;
}

// What every page shares: the drawing choices of the chart pages and the folder the program
// writes its node tables and snapshots into. Counts and flags of one page's chart are asked of
// that page (or its chart pane), never kept here.
class AppContext {
public:
    AppContext();
    ~AppContext();

    // The figure tool, the pen, the line mode and the ray option, with their change signals.
    DrawingState& drawing() { return drawing_; }
    const DrawingState& drawing() const { return drawing_; }

    // The executable's folder when it is writable and not an installed one (/usr/...), else
    // the user's data folder.
    QString programFolder() const;
    // Full path of a file in the program folder.
    QString programFile(const QString& name) const;
    // Tests point the program folder at a temporary directory.
    void setProgramFolder(const QString& folder) { programFolder_ = folder; }

    // Deletes the snapshot bitmaps of every chart image and resets their histories.
    void clearSnapshots();
    // The undo history of one chart image ("img4"), kept in a folder of its own so that an
    // undo never brings back another image's picture.
    xhc::SnapshotHistory& snapshotHistory(const QString& imageName);
    // The name last chosen in the chart toolbars' save dialog.
    QString lastChartSaveName;
    // Writes the pages' node tables off the window's thread.
    NodeTableWriter& nodeTables() const { return *nodeTables_; }
    // Opens a node table in the desktop's text editor (never through a shell), once a write of
    // it in progress has finished.
    void openNodeFile(const QString& name) const;

private:
    DrawingState drawing_;
    QString programFolder_;
    std::unique_ptr<NodeTableWriter> nodeTables_;
    std::map<QString, std::unique_ptr<xhc::SnapshotHistory>> snapshotHistories_;
};
