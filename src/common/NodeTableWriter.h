#pragma once

#include "common/node_table.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Writes one node table whole. The window's writer calls it on its own thread; tests install a
// slow or failing one.
class NodeFileWriter {
public:
    virtual ~NodeFileWriter() = default;
    // Replaces the file at `path` (local encoding) whole. Throws xhc::FileError.
    virtual void writeNodeTable(const std::string& path,
                                const std::vector<xhc::NodeEntry>& nodes) = 0;
};

// The writer in use: xhc::writeNodeTable unless a test installed its own.
NodeFileWriter& nodeFileWriter();
// Installs `writer` (not owned); nullptr restores xhc::writeNodeTable. Install it while no
// table is being written.
void setNodeFileWriter(NodeFileWriter* writer);

// Writes node tables off the window's thread, so a click never waits for the disk. One worker
// writes the files one after the other; a newer table for a file replaces one still waiting
// for the same file, so a file never goes back to an older table. A failure is shown once,
// through messages(), on the window's thread.
class NodeTableWriter : public QObject {
    Q_OBJECT
public:
    NodeTableWriter();
    // Finishes every queued table (failures are no longer shown).
    ~NodeTableWriter() override;

    // Queues `nodes` for the file at `path`.
    void write(const QString& path, std::vector<xhc::NodeEntry> nodes);
    // Waits until no table for `path` is queued or being written, then shows any failure.
    void waitFor(const QString& path);
    // Waits until every queued table is written, then shows any failure.
    void waitForAll();

private:
    void run();
    void showFailures();
    bool busyWith(const std::string& path) const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;   // the worker: a table queued, or stop
    std::condition_variable done_;   // the waiters: a table written
    std::deque<std::string> order_;  // files in the order their tables were first queued
    std::map<std::string, std::vector<xhc::NodeEntry>> queued_;
    std::string writing_;            // the file being written, empty when none
    std::vector<std::exception_ptr> failures_;  // not yet shown
    bool stop_ = false;
    std::thread worker_;
};
