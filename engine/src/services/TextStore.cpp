/*
 * Loads key/string texts from XML property lists into one map and looks them up by key. loadPlist
 * resolves and reads a file, then hands its bytes to loadPlistText, which parses them and has
 * readData collect the pairs. They reach values_ only when the whole "data" dictionary has been
 * read, so a rejected file changes nothing.
 */
#include "engine/TextStore.h"

#include <pugixml.hpp>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Files.h"

namespace engine {

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

bool isNamed(const pugi::xml_node& n, const char* name) {
    // A null node may be passed: its type is not node_element, so a missing element simply does
    // not match.
    return n.type() == pugi::node_element && std::string_view(n.name()) == name;
}

bool fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
}

// The value element that follows <key>name</key> in a plist <dict>, or an empty node.
pugi::xml_node dictValue(const pugi::xml_node& dict, const char* name) {
    for (pugi::xml_node k = dict.first_child(); k; k = k.next_sibling()) {
        if (isNamed(k, "key") && std::string_view(k.text().get()) == name) return k.next_sibling();
    }
    return {};
}

// Reads the <key>/<string> pairs of the "data" dictionary; false with `why` if the shape is wrong.
bool readData(const pugi::xml_document& doc, Entries& out, std::string& why) {
    pugi::xml_node root = doc.document_element();
    if (!isNamed(root, "plist")) return fail(why, "root element is not <plist>");
    pugi::xml_node dict = root.child("dict");
    if (!dict) return fail(why, "<plist> holds no <dict>");
    pugi::xml_node data = dictValue(dict, "data");
    if (!isNamed(data, "dict")) return fail(why, "no \"data\" dictionary");
    for (pugi::xml_node k = data.first_child(); k; k = k.next_sibling()) {
        if (k.type() != pugi::node_element) continue;
        if (!isNamed(k, "key")) return fail(why, std::string("unexpected <") + k.name() + "> in \"data\"");
        pugi::xml_node v = k.next_sibling();
        while (v && v.type() != pugi::node_element) v = v.next_sibling();
        if (!isNamed(v, "string"))
            return fail(why, "key \"" + std::string(k.text().get()) + "\" has no <string> value");
        // An empty string element gives an empty text, not an error.
        out.emplace_back(k.text().get(), v.text().get());
        // Continue from the value, so the loop's next step moves past it; otherwise the string
        // element itself would be rejected as unexpected.
        k = v;
    }
    return true;
}

}  // namespace

bool TextStore::loadPlist(const std::string& path) {
    std::string resolved = path;
    if (files_) {
        std::string full = files_->fullPath(path);
        // An empty result means the name was not resolved; the path is then opened as given.
        if (!full.empty()) resolved = full;
    }
    std::ifstream in(resolved, std::ios::binary);
    if (!in) {
        logWarning("texts: cannot read " + path + "; texts unchanged");
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return loadPlistText(bytes.str(), path);
}

bool TextStore::loadPlistText(const std::string& xml, const std::string& sourceName) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    Entries entries;
    std::string why;
    if (!parsed) {
        why = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
    } else if (readData(doc, entries, why)) {
        // try_emplace keeps what is already there, so the first text wins, both for a key repeated
        // in one file and for files loaded later.
        for (auto& [key, value] : entries) values_.try_emplace(std::move(key), std::move(value));
        return true;
    }
    logWarning("texts: " + sourceName + " is not a usable property list (" + why + "); texts unchanged");
    return false;
}

std::string TextStore::get(const std::string& key) const {
    auto it = values_.find(key);
    // An unknown key and an empty text look the same to the caller.
    return it == values_.end() ? std::string() : it->second;
}

}  // namespace engine
