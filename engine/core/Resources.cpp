/*
 * Builds objects from templates registered by path and reads text files below a content root, both
 * kept in one function-local state. The Instantiate overloads share Build and differ only in the
 * placement step it runs on the new root. LoadText checks the path's text first, then where the
 * file it found really lies. Failures are logged and come back as null or nullopt, except that a
 * file which does not exist gives nullopt without a log line.
 */
#include "engine/core/Resources.h"

#include "engine/core/BuildScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path DefaultRoot() {
#ifdef PARKLINE_CONTENT_DIR
    return fs::path(PARKLINE_CONTENT_DIR);
#else
    return fs::path("content");
#endif
}

struct State {
    fs::path root = DefaultRoot();
    // std::less<> lets find() take a string_view without building a std::string.
    std::map<std::string, Resources::Template, std::less<>> templates;
};

State& S() {
    static State state;
    return state;
}

// A relative path of plain names: no root, no drive, no "..", no backslashes (which would be
// names on one system and separators on another), no NUL.
bool IsSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    if (path.find(':') != std::string_view::npos) return false;
    std::string_view rest = path;
    while (true) {
        const std::size_t slash = rest.find('/');
        // Only whole segments count: `a/../b` is refused, `a..b` passes. With no slash left,
        // substr(0, npos) still tests the last segment.
        if (rest.substr(0, slash) == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest = rest.substr(slash + 1);
    }
}

// Compares path elements rather than text, so `/content2/a` is not inside `/content`.
// weakly_canonical follows symlinks in the part that exists, so a link leading out of the root is
// noticed; an error counts as outside.
bool IsInside(const fs::path& root, const fs::path& candidate) {
    std::error_code ec;
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path c = fs::weakly_canonical(candidate, ec);
    if (ec) return false;
    auto ri = r.begin(), ci = c.begin();
    for (; ri != r.end(); ++ri, ++ci) {
        if (ri->empty()) continue;  // a trailing separator
        if (ci == c.end() || *ri != *ci) return false;
    }
    return true;
}

}  // namespace

void Resources::SetContentRoot(fs::path root) { S().root = std::move(root); }

const fs::path& Resources::contentRoot() { return S().root; }

// Registering a path again replaces its earlier builder.
void Resources::RegisterTemplate(std::string path, Template builder) { S().templates[std::move(path)] = std::move(builder); }

bool Resources::HasTemplate(std::string_view path) {
    const auto& t = S().templates;
    return t.find(path) != t.end();
}

GameObject* Resources::Build(std::string_view path, const std::function<void(GameObject&)>& place) {
    const auto& templates = S().templates;
    const auto it = templates.find(path);
    if (it == templates.end()) {
        Log::Error("Resources.Instantiate: no template at '" + std::string(path) + "'");
        return nullptr;
    }
    const Template builder = it->second;  // the registry may change while it runs
    GameObject* root = nullptr;
    {
        // Placement happens inside the scope, so the root has its position or parent before the
        // scope ends.
        BuildScope scope;
        // Calling an empty std::function would throw, so one counts as making no object.
        root = builder ? builder(SceneManager::CreationTarget()) : nullptr;
        if (root && place) place(*root);
    }
    if (!root) Log::Error("Resources.Instantiate: template '" + std::string(path) + "' made no object");
    return root;
}

GameObject* Resources::Instantiate(std::string_view path) { return Build(path, nullptr); }

GameObject* Resources::Instantiate(std::string_view path, const glm::vec3& position, const glm::quat& rotation) {
    return Build(path, [&](GameObject& root) { root.transform().SetPositionAndRotation(position, rotation); });
}

GameObject* Resources::Instantiate(std::string_view path, Transform& parent) {
    return Build(path, [&](GameObject& root) { root.transform().SetParent(&parent, false); });
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!IsSafeAssetPath(path)) {
        Log::Error("Resources.LoadText: '" + std::string(path) + "' is not a path inside the content folder; refused");
        return std::nullopt;
    }
    const fs::path& root = S().root;
    const std::string base(path);
    // `ui/menu` tries `ui/menu.json`, `ui/menu.txt`, then `ui/menu`. The first regular file
    // decides: if it is refused or unreadable, later names are not tried.
    for (const std::string& name : {base + ".json", base + ".txt", base}) {
        const fs::path candidate = root / name;
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec)) continue;
        if (!IsInside(root, candidate)) {
            Log::Error("Resources.LoadText: '" + name + "' leads outside the content folder; refused");
            return std::nullopt;
        }
        std::ifstream in(candidate, std::ios::binary);
        std::ostringstream text;
        // Inserting an empty buffer sets failbit on `text`, not on `in`, so an empty file returns
        // an empty string, not an error.
        if (in) text << in.rdbuf();
        if (!in || in.bad()) {
            Log::Error("Resources.LoadText: cannot read '" + candidate.string() + "'");
            return std::nullopt;
        }
        return text.str();
    }
    return std::nullopt;
}

void Resources::Reset() {
    S().root = DefaultRoot();
    S().templates.clear();
}

}  // namespace engine
