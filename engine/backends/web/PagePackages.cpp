#include "PagePackages.h"

#include <emscripten.h>

#include <fstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "BrowserFontRenderer.h"
#include "engine/Log.h"
#include <nlohmann/json.hpp>

namespace engine::web {

namespace {

// What the page's first package says of the later ones.
constexpr const char* kIndex = "/packages.json";
// A package that could not be fetched is asked for again after this.
constexpr int kRetryMillis = 5000;

// Fetches package file `data` through the page's script, which writes its files in; the
// program hears the bytes so far and the end.
EM_JS(void, js_fetch_package, (const char* data, int id), {
    const name = UTF8ToString(data);
    Module.playroomFetchPackage(name, (n) => Module._playroom_web_package_progress(id, n))
        .then(() => Module._playroom_web_package_done(id, 1), (error) => {
            console.warn("playroom: cannot fetch " + name + ": " + error);
            Module._playroom_web_package_done(id, 0);
        });
});

// Every package is in: the page's script may now cache the whole deploy for offline play
// (from the browser's cache, since the game has just fetched it) without slowing the start.
EM_JS(void, js_all_packages_in, (), {
    if (Module.playroomAllPackagesIn) Module.playroomAllPackagesIn();
});

class PagePackages final : public AssetPackages {
public:
    std::string bringing(const std::string& path) const override {
        load();
        auto it = fileToPackage_.find(path);
        if (it == fileToPackage_.end() || packages_[it->second].state == State::In) return "";
        return packages_[it->second].name;
    }

    bool has(const std::string& name) const override {
        const Package* p = find(name);
        return !p || p->state == State::In;
    }

    float progress(const std::string& name) const override {
        const Package* p = find(name);
        if (!p || p->state == State::In) return 1;
        return p->bytes ? float(double(p->received) / double(p->bytes)) : 0;
    }

    void fetch(const std::string& name) override {
        Package* p = find(name);
        if (!p) return;
        p->asked = true;
        if (p->state == State::Waiting) start(*p);
    }

    void whenIn(const std::string& name, std::function<void()> ready) override {
        Package* p = find(name);
        if (!p || p->state == State::In) ready();
        else p->ready.push_back(std::move(ready));
    }

    void fetchAtStart() {
        load();
        for (const Package& p : packages_)
            if (p.now) fetch(p.name);
    }

    void fetchInBackground() {
        background_ = true;
        next();
    }

    void progressed(size_t id, size_t bytes) {
        if (id < packages_.size()) packages_[id].received = bytes;
    }

    void done(size_t id, bool ok) {
        if (id >= packages_.size()) return;
        Package& p = packages_[id];
        if (!ok) {
            if (!p.failed) logWarning("the page's " + p.name + " package could not be fetched; asking again");
            p.failed = true;
            p.state = State::Waiting;
            p.received = 0;
            emscripten_async_call([](void* at) { packages().retry(reinterpret_cast<size_t>(at)); },
                                  reinterpret_cast<void*>(id), kRetryMillis);
            return;
        }
        // Its fonts are in the browser before any of its labels draws.
        if (p.fonts.empty()) arrived(id);
        else loadFontFiles(p.fonts, [this, id] { arrived(id); });
    }

    void arrived(size_t id) {
        Package& p = packages_[id];
        p.state = State::In;
        p.received = p.bytes;
        for (auto& ready : std::exchange(p.ready, {})) ready();
        next();
    }

    static PagePackages& packages() {
        static PagePackages instance;
        return instance;
    }

private:
    enum class State { Waiting, Fetching, In };
    struct Package {
        std::string name, data;
        size_t bytes = 0, received = 0;
        State state = State::Waiting;
        bool now = false;    ///< fetched as the game starts
        bool asked = false;  ///< fetched ahead of the background ones
        bool failed = false;
        std::vector<std::string> fonts;  ///< its font files, at their paths in the page
        std::vector<std::function<void()>> ready;
    };

    void load() const {
        if (loaded_) return;
        loaded_ = true;
        std::ifstream in(kIndex);
        if (!in) return;  // a page with its whole pack at the start
        const nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
        if (!index.is_object() || !index.contains("packages") || !index["packages"].is_array()) {
            logError(std::string("the page's ") + kIndex + " cannot be read; its later packages are left out");
            return;
        }
        const std::string root = index.value("root", "/assets");
        for (const auto& entry : index["packages"]) {
            Package p;
            p.name = entry.value("name", "");
            p.data = entry.value("data", "");
            p.bytes = entry.value("bytes", size_t(0));
            p.now = entry.value("now", false);
            if (p.name.empty() || p.data.empty() || !entry.contains("files") || !entry["files"].is_array()) continue;
            for (const auto& file : entry["files"]) {
                if (!file.is_string()) continue;
                // A file outside the pack's folder (a font cut anew) is named by its whole path.
                const std::string name = file.get<std::string>();
                const std::string path = name.rfind('/', 0) == 0 ? name : root + "/" + name;
                fileToPackage_[path] = packages_.size();
                if (isFontFile(path)) p.fonts.push_back(path);
            }
            packages_.push_back(std::move(p));
        }
    }

    const Package* find(const std::string& name) const {
        load();
        for (const Package& p : packages_)
            if (p.name == name) return &p;
        return nullptr;
    }
    Package* find(const std::string& name) { return const_cast<Package*>(std::as_const(*this).find(name)); }

    void start(Package& p) {
        p.state = State::Fetching;
        js_fetch_package(p.data.c_str(), int(&p - packages_.data()));
    }

    // One background fetch at a time, in the index's order.
    void next() {
        if (!background_) return;
        for (const Package& p : packages_)
            if (p.state == State::Fetching) return;
        for (Package& p : packages_) {
            if (p.state == State::Waiting) {
                start(p);
                return;
            }
        }
        if (!allIn_) {
            allIn_ = true;
            js_all_packages_in();
        }
    }

    void retry(size_t id) {
        Package& p = packages_[id];
        if (p.state != State::Waiting) return;
        if (p.asked) start(p);
        else next();
    }

    mutable bool loaded_ = false;
    mutable std::vector<Package> packages_;
    mutable std::unordered_map<std::string, size_t> fileToPackage_;
    bool background_ = false;
    bool allIn_ = false;
};

}  // namespace

AssetPackages& pagePackages() { return PagePackages::packages(); }

void fetchPackagesAtStart() { PagePackages::packages().fetchAtStart(); }

void fetchPackagesInBackground() { PagePackages::packages().fetchInBackground(); }

}  // namespace engine::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void playroom_web_package_progress(int id, double bytes) {
    engine::web::PagePackages::packages().progressed(size_t(id), size_t(bytes));
}

EMSCRIPTEN_KEEPALIVE void playroom_web_package_done(int id, int ok) {
    engine::web::PagePackages::packages().done(size_t(id), ok != 0);
}

}
