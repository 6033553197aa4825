/*
 * Queues requests for the feedback service, keeps them in a database file where possible, and
 * posts them one at a time until the server accepts them. send() numbers, stores and queues an
 * entry; attempt() posts the front one; answered() removes it and starts the next, or plans a
 * pause after which the director's work hook tries again. The inFlight marker stops a second post
 * from starting meanwhile. load() has to run before a new entry is numbered, since it brings in
 * the entries and numbers of an earlier run.
 */
#include "engine/Outbox.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <deque>
#include <random>
#include <set>

#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/ServiceUrl.h"
#include "services/OutboxDb.h"
#include "services/StoreFile.h"
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The form newKey() writes: 8-4-4-4-12 lower-case hex digits.
bool isKey(const std::string& id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = id[i];
        // The four dash positions accept only '-', the other 32 only 0-9 and a-f; an upper-case
        // digit fails.
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// A path joined to the service's address stays a path on that host: no "@", ":", "?" or "//".
bool isPath(const std::string& path) {
    if (path.empty() || path.size() > 200 || path[0] != '/' || path.find("//") != std::string::npos) return false;
    // The characters are taken as unsigned because isalnum() is undefined for negative values.
    return std::all_of(path.begin(), path.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-';
    });
}

// Still in seconds, with three decimals: 1.23456 becomes 1235 / 1000 = 1.235.
double roundedMs(double seconds) { return std::round(seconds * 1000) / 1000; }

}  // namespace

struct Outbox::Impl {
    struct Entry {
        OutboxRow row;
        bool stored = false;        // in the file (else in memory for this run only)
        // The value of `failures` when the entry was queued; state() compares the two to see
        // whether an attempt has failed since.
        uint64_t failuresAtQueue = 0;
        Watcher watcher;
        OutboxState told = OutboxState::Sending;  // what the watcher last heard
    };

    OutboxOptions options;
    HttpClient& http;
    Director& clock;
    EventLog* events;
    bool configured = false;
    std::unique_ptr<OutboxDb> db;
    bool loaded = false;
    double loadAt = -1;  // engine time the file of an earlier run is read; -1: at the first send
    // Sent from the front. A pointer from find() is good only until the queue next changes.
    std::deque<Entry> queue;
    std::set<int64_t> delivered, dropped;
    int64_t inFlight = 0;    // the entry out; 0 when none
    int64_t lastEntry = 0;   // the highest entry number given, in the file or in memory
    int failedAttempts = 0;  // in a row
    uint64_t failures = 0;   // in this run
    double nextAt = -1;      // engine time of the next attempt; -1: none planned
    std::string lastFailure;  // the failure last logged; a repeat is not logged again
    bool toldNotSetUp = false;
    std::random_device keys;  // before `random`, which it may seed
    std::mt19937_64 random;   // the pauses' jitter
    int hook = -1;
    // Posts hold this weakly, so an answer that comes after the outbox is destroyed does not touch
    // it.
    std::shared_ptr<char> alive = std::make_shared<char>();

    Impl(OutboxOptions o, HttpClient& h, Director& c, EventLog* e)
        : options(std::move(o)), http(h), clock(c), events(e), random(options.seed ? *options.seed : keys()) {}

    void emit(const char* what, Json fields) {
        if (!events) return;
        Json e = {{"event", what}};
        e.update(fields);
        events->emit("outbox", e);
    }

    size_t bytes() const {
        size_t n = 0;
        for (const Entry& e : queue) n += e.row.path.size() + e.row.body.size();
        return n;
    }

    Entry* find(int64_t entry) {
        auto it = std::find_if(queue.begin(), queue.end(), [&](const Entry& e) { return e.row.entry == entry; });
        return it == queue.end() ? nullptr : &*it;
    }

    void erase(int64_t entry) {
        std::erase_if(queue, [&](const Entry& e) { return e.row.entry == entry; });
    }

    // A random UUID from the system's random source: unique among devices and runs.
    std::string newKey() {
        // 32 digits, 4 dashes and the closing zero.
        char text[37];
        // One draw of the random device gives 32 bits, so two are joined into 64.
        const auto draw = [this] { return (uint64_t(keys()) << 32) | keys(); };
        const uint64_t a = draw(), b = draw();
        // Version 4 and variant bits, as a random UUID has them.
        const uint64_t hi = (a & ~uint64_t(0xf000)) | 0x4000, lo = (b & ~(uint64_t(3) << 62)) | (uint64_t(2) << 62);
        // `hi` fills the first three groups with 32, 16 and 16 bits; `lo` fills the last two with
        // its top 16 and its low 48.
        std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", unsigned(hi >> 32), unsigned(hi >> 16) & 0xffff,
                      unsigned(hi) & 0xffff, unsigned(lo >> 48), (unsigned long long)(lo & 0xffffffffffffULL));
        return text;
    }

    // The entries to drop, oldest first, so that `count` more entries of `size` bytes fit;
    // vital ones are never among them.
    std::vector<int64_t> makeRoom(size_t count, size_t size) const {
        std::vector<int64_t> drop;
        // Counts as if the new entries were already in. With maxEntries 100 and 100 queued, one
        // more makes 101, so the oldest entry that is not vital goes. If all are vital, nothing is
        // dropped and the queue grows past the limit.
        size_t entries = queue.size() + count, total = bytes() + size;
        for (const Entry& e : queue) {
            if (entries <= options.maxEntries && total <= options.maxBytes) break;
            if (e.row.vital) continue;
            drop.push_back(e.row.entry);
            --entries;
            total -= e.row.path.size() + e.row.body.size();
        }
        return drop;
    }

    void forget(const std::vector<int64_t>& entries) {
        for (int64_t entry : entries) {
            const Entry* e = find(entry);
            if (!e) continue;
            logWarning("outbox: full (" + std::to_string(options.maxEntries) + " requests or " +
                       std::to_string(options.maxBytes / 1024) + " KiB); dropped the oldest that may go, entry " +
                       std::to_string(entry) + " to " + e->row.path);
            emit("dropped", {{"entry", entry}, {"path", e->row.path}});
            dropped.insert(entry);
            erase(entry);
        }
    }

    // The file, read once: when an earlier run left it (a few seconds after start), or at the
    // first send. What cannot be opened is said once; requests then live in memory this run.
    void load() {
        if (loaded) return;
        // Set before the open, so a file that cannot be opened is not tried again in this run.
        loaded = true;
        const std::string& file = options.file;
        OutboxDb::Failure failure{};
        std::string why;
        db = OutboxDb::open(file, options.log, failure, why);
        std::vector<OutboxRow> rows;
        bool stored = true;
        // A damaged file is moved away so that a new one can be created under its name. If the
        // move fails, `why` keeps its text and the error is logged below.
        if (!db && failure == OutboxDb::Failure::damaged && fileExists(file)) {
            const std::string aside = moveAside(file);
            if (!aside.empty()) {
                logWarning("outbox: " + file + " is damaged (" + why + "); moved to " + aside + ", starting empty");
                why.clear();
                db = OutboxDb::open(file, options.log, failure, why);
            }
        } else if (!db && failure == OutboxDb::Failure::unwritable && fileExists(file)) {
            // The rows are still read and sent, but marked as not stored so that no removal is
            // tried. They stay in the file, and a later run can send them again under the same
            // keys.
            std::string readWhy;
            rows = OutboxDb::readOnly(file, readWhy);
            stored = false;
            logError("outbox: " + file + " cannot be written (" + why + "); its " + std::to_string(rows.size()) +
                     " requests and new ones are kept in memory for this run");
            why.clear();
        }
        if (!db && !why.empty())
            logError("outbox: cannot open " + file + " (" + why + "); requests are kept in memory for this run");
        if (db && !db->rows(rows, why)) logError("outbox: cannot read " + file + " (" + why + ")");
        if (db) lastEntry = db->lastEntry();

        std::vector<int64_t> bad;
        for (OutboxRow& row : rows) {
            // Rows read without a database bring no separate last number, so the highest one seen
            // keeps new entries from reusing a number.
            lastEntry = std::max(lastEntry, row.entry);
            // Key and path end up in a header and a URL, so rows from the file are checked before
            // they are queued; a body larger than the whole limit is refused too.
            if (!isKey(row.key) || !isPath(row.path) || row.body.size() > options.maxBytes) {
                bad.push_back(row.entry);
                continue;
            }
            queue.emplace_back().row = std::move(row);
            queue.back().stored = stored && db;
        }
        if (!bad.empty())
            logWarning("outbox: " + std::to_string(bad.size()) + " stored requests are not ones this program makes; dropped");
        // Nothing is being added here: this applies the current limits to what the file held.
        std::vector<int64_t> drop = makeRoom(0, 0);
        forget(drop);
        // Added after forget(), since the bad rows never entered the queue; one change then
        // removes both kinds from the file.
        drop.insert(drop.end(), bad.begin(), bad.end());
        if (db && !drop.empty() && !db->change(drop, nullptr, why))
            logWarning("outbox: cannot remove dropped requests from " + file + " (" + why + ")");
        if (!queue.empty()) {
            emit("loaded", {{"entries", queue.size()}});
            logInfo("outbox: " + std::to_string(queue.size()) + " requests of an earlier run " +
                    (configured ? "are sent again" : "wait for a feedback address (--feedback-url)"));
        }
    }

    int64_t send(const OutboxRequest& request, Watcher watcher) {
        // First, so that the duplicate check sees the entries of an earlier run and the new number
        // follows theirs.
        load();
        if (request.vital) {
            // A vital request with the same path and body is not queued twice: the caller gets the
            // waiting entry's number, and its watcher replaces the earlier one.
            for (Entry& e : queue) {
                if (!e.row.vital || e.row.path != request.path || e.row.body != request.body) continue;
                logInfo("outbox: the same request to " + request.path + " is waiting already (entry " +
                        std::to_string(e.row.entry) + ")");
                e.watcher = std::move(watcher);
                // The new watcher starts from the present state, so an entry that is already Kept
                // does not report that again.
                e.told = state(e);
                if (!inFlight) attempt();
                return e.row.entry;
            }
        }
        Entry entry;
        // The key is made once and stored with the row, so each retry carries the same one and the
        // server can recognise a repeat.
        entry.row = {++lastEntry, newKey(), request.path, request.body, request.vital};
        entry.failuresAtQueue = failures;
        entry.watcher = std::move(watcher);
        const std::vector<int64_t> drop = makeRoom(1, request.path.size() + request.body.size());
        std::string why;
        // Removals and the new row go to the file in a single change. On failure the entry is
        // still queued, in memory only.
        entry.stored = db && db->change(drop, &entry.row, why);
        if (db && !entry.stored)
            logError("outbox: cannot store the request to " + request.path + " (" + why + "); kept in memory for this run");
        forget(drop);
        const int64_t id = entry.row.entry;
        emit("queued", {{"entry", id}, {"path", request.path}});
        queue.push_back(std::move(entry));
        if (!configured && !toldNotSetUp) {
            toldNotSetUp = true;
            logWarning("outbox: no feedback address is set up (" + options.serviceUrl +
                       "); requests are kept until one is given (--feedback-url)");
        }
        // A new request does not wait out a planned pause: the front entry, perhaps an older one,
        // is posted at once.
        if (!inFlight) attempt();
        return id;
    }

    void attempt() {
        if (!configured || queue.empty() || inFlight) return;
        // Clears the plan, so tick() does not try again until a failure sets a new time.
        nextAt = -1;
        const OutboxRow& row = queue.front().row;
        inFlight = row.entry;
        HttpRequest request;
        request.url = serviceUrl(options.serviceUrl, row.path);
        request.body = row.body;
        request.headers = {{"Idempotency-Key", row.key}};
        // answered() logs failures itself, once per kind, so the client stays quiet.
        request.logFailure = false;
        http.post(std::move(request), [alive = std::weak_ptr<char>(alive), this, id = row.entry](const HttpResponse& r) {
            if (alive.lock()) answered(id, r);
        });
    }

    void answered(int64_t id, const HttpResponse& response) {
        // Cleared first, or the attempt() further down would return without posting.
        inFlight = 0;
        // Null when makeRoom() chose this entry for dropping while its request was out.
        Entry* entry = find(id);
        if (response.ok()) {
            if (entry) {
                std::string why;
                if (entry->stored && !db->change({id}, nullptr, why))
                    logWarning("outbox: cannot remove the delivered entry " + std::to_string(id) + " (" + why +
                               "); a later run sends it again and the server ignores the repeat");
                // Taken out before the entry is erased and called after the id is in `delivered`,
                // so a watcher that asks for the state gets Delivered.
                Watcher watcher = std::move(entry->watcher);
                erase(id);
                delivered.insert(id);
                if (watcher) watcher(OutboxState::Delivered);
            }
            emit("sent", {{"entry", id}, {"status", response.status}});
            if (!lastFailure.empty()) logInfo("outbox: the feedback server answers again");
            failedAttempts = 0;
            lastFailure.clear();
            // Does nothing if the watcher has just called send() and so started the next post.
            attempt();
            return;
        }
        ++failures;
        ++failedAttempts;
        // The pause doubles per failure in a row, up to a cap, then varies by a fifth. With
        // firstPause 5 and longestPause 60 the bases are 5, 10, 20, 40, 60; the last gives 48 to
        // 72 seconds, so the jitter can exceed the cap.
        const double pause = std::min(options.firstPause * std::pow(2.0, failedAttempts - 1), options.longestPause) *
                             std::uniform_real_distribution<double>(0.8, 1.2)(random);
        nextAt = roundedMs(clock.time() + pause);
        Json fields = {{"entry", id}, {"attempt", failedAttempts}, {"at", nextAt}};
        if (response.error.empty()) fields["status"] = response.status;
        else fields["error"] = response.error;
        emit("retry", fields);
        // Said once per kind of failure, not on every attempt.
        const std::string kind = response.error.empty() ? "answered " + std::to_string(response.status) : response.error;
        if (kind != lastFailure) {
            lastFailure = kind;
            const std::string words = !response.error.empty() && !response.detail.empty() ? response.detail : kind;
            logWarning("outbox: POST " + serviceUrl(options.serviceUrl, entry ? entry->row.path : "") + " failed (" +
                       words + "); kept with the others (" + std::to_string(queue.size()) +
                       " waiting), next attempt in " + std::to_string(std::lround(pause)) + " s");
        }
        // A request the server refuses (4xx) may be refused for good: it waits behind the others,
        // so it never holds back the account-deletion request or a later comment.
        if (response.error.empty() && response.status >= 400 && response.status < 500 && entry && queue.size() > 1) {
            // Moved to a local first, because erase() ends the life of what `entry` points to.
            // Only the order in memory changes, and the pause set above holds for the entry now in
            // front.
            Entry refused = std::move(*entry);
            erase(id);
            queue.push_back(std::move(refused));
        }
        // One failure turns all the entries waiting at that moment to Kept, not just the one sent;
        // `told` makes sure a watcher hears it once.
        for (Entry& e : queue) {
            if (e.told != OutboxState::Sending || state(e) != OutboxState::Kept) continue;
            e.told = OutboxState::Kept;
            if (e.watcher) e.watcher(OutboxState::Kept);
        }
    }

    OutboxState state(const Entry& e) const {
        if (!configured) return OutboxState::NotSetUp;
        // Queued at 2 failures, an entry is Sending until the count reaches 3, even if the failed
        // request was another one.
        return failures > e.failuresAtQueue ? OutboxState::Kept : OutboxState::Sending;
    }

    void tick() {
        const double now = clock.time();
        // The delayed load of an earlier run's file; a send() before then has already loaded it,
        // and this branch is skipped.
        if (!loaded && loadAt >= 0 && now >= loadAt) {
            load();
            attempt();
        } else if (nextAt >= 0 && now >= nextAt) {
            attempt();
        }
    }
};

Outbox::Outbox(OutboxOptions options, HttpClient& http, Director& clock, EventLog* events)
    : impl_(std::make_unique<Impl>(std::move(options), http, clock, events)) {
    Impl& o = *impl_;
    // Decided once: without a usable address, requests are stored and queued but attempt() never
    // posts them.
    o.configured = !isPlaceholderUrl(o.options.serviceUrl) && !serviceUrl(o.options.serviceUrl, "").empty();
    // Nothing is opened at start unless an earlier run left requests, and then not in the
    // launch's frames.
    if (fileExists(o.options.file)) o.loadAt = clock.time() + o.options.startPause;
    o.hook = clock.addWorkHook([&o] { o.tick(); });
}

// The hook refers to the Impl, so it is removed while impl_ still exists.
Outbox::~Outbox() { impl_->clock.removeWorkHook(impl_->hook); }

int64_t Outbox::send(const OutboxRequest& request, Watcher watcher) {
    return impl_->send(request, std::move(watcher));
}

OutboxState Outbox::state(int64_t entry) const {
    Impl& o = *impl_;
    if (o.delivered.count(entry)) return OutboxState::Delivered;
    if (const Impl::Entry* e = o.find(entry)) return o.state(*e);
    // Also the answer for a number this run does not know.
    return OutboxState::Dropped;
}

void Outbox::sendNow() {
    Impl& o = *impl_;
    // Neither a file at start nor a send since, so there is nothing to load. Otherwise this skips
    // both the start pause and a planned retry pause.
    if (!o.loaded && o.loadAt < 0) return;  // nothing was stored
    o.load();
    o.attempt();
}

size_t Outbox::size() const { return impl_->queue.size(); }

}  // namespace engine
