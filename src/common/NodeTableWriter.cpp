/*
 * Writes node tables on one worker thread started by the constructor. write() stores the table in
 * queued_ under the encoded file name and appends new names to order_. run() takes names in that
 * order, writes each outside the lock and records any failure. waitFor and waitForAll block on
 * done_ and then show failures on the caller's thread.
 */
#include "common/NodeTableWriter.h"

#include "common/ToolPage.h"

#include <QFile>

#include <atomic>
#include <exception>

namespace {

class CoreWriter : public NodeFileWriter {
public:
    void writeNodeTable(const std::string& path, const std::vector<xhc::NodeEntry>& nodes) override
    {
        xhc::writeNodeTable(path, nodes);
    }
};

// Atomic because the worker reads it while another thread may install a writer.
std::atomic<NodeFileWriter*> g_writer{nullptr};

}  // namespace

NodeFileWriter& nodeFileWriter()
{
    static CoreWriter core;
    NodeFileWriter* writer = g_writer.load();
    return writer ? *writer : core;
}

void setNodeFileWriter(NodeFileWriter* writer)
{
    g_writer.store(writer);
}

// worker_ is the last member, so every other member is initialised before run() starts.
NodeTableWriter::NodeTableWriter() : worker_([this] { run(); }) {}

// run() returns only once order_ is empty, so join() waits for every queued table to be written.
NodeTableWriter::~NodeTableWriter()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void NodeTableWriter::write(const QString& path, std::vector<xhc::NodeEntry> nodes)
{
    std::string file = QFile::encodeName(path).toStdString();
    {
        std::lock_guard lock(mutex_);
        // A newer table for a waiting file replaces the older one and keeps its place: write A,
        // write B, write A again gives order A, B, with A's second table. A file already extracted
        // for writing gets a fresh entry and is written again afterwards.
        auto [it, added] = queued_.try_emplace(file);
        it->second = std::move(nodes);
        if (added)
            order_.push_back(std::move(file));
    }
    wake_.notify_one();
}

// Callers hold mutex_.
bool NodeTableWriter::busyWith(const std::string& path) const
{
    return writing_ == path || queued_.count(path) != 0;
}

void NodeTableWriter::waitFor(const QString& path)
{
    const std::string file = QFile::encodeName(path).toStdString();
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return !busyWith(file); });
    }
    showFailures();
}

void NodeTableWriter::waitForAll()
{
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return queued_.empty() && writing_.empty(); });
    }
    showFailures();
}

void NodeTableWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !order_.empty(); });
        if (order_.empty())
            return;  // stopped with nothing left to write
        writing_ = std::move(order_.front());
        order_.pop_front();
        // extract moves the table out of the map, so it stays valid while the lock is released and
        // a new write for the same file starts a new entry.
        const auto node = queued_.extract(writing_);
        lock.unlock();
        std::exception_ptr failure;
        try {
            nodeFileWriter().writeNodeTable(node.key(), node.mapped());
        } catch (const std::exception&) {
            // Carried to the window's thread whatever it is: an exception must not end this
            // one, and the window shows it as it shows any other.
            failure = std::current_exception();
        }
        lock.lock();
        // Cleared before notifying, so a waiter's busyWith sees the file as done.
        writing_.clear();
        if (failure) {
            failures_.push_back(failure);
            // The queued call runs showFailures on this object's thread. If a waiter has already
            // taken the failures, the call finds none, so each failure is shown once.
            QMetaObject::invokeMethod(this, [this] { showFailures(); }, Qt::QueuedConnection);
        }
        done_.notify_all();
    }
}

void NodeTableWriter::showFailures()
{
    std::vector<std::exception_ptr> failures;
    {
        std::lock_guard lock(mutex_);
        // Swapped out under the lock and shown after it is released, so an error box never holds
        // the mutex.
        failures.swap(failures_);
    }
    for (const std::exception_ptr& failure : failures)
        ToolPage::showError(failure);
}
