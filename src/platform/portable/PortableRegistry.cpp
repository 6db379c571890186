/*
 * Keeps the registry tree in a Store shared by the PortableRegistry and every key it hands out.
 * One mutex in the Store guards both the tree and the save. Each change edits the tree under the
 * lock, then Save rewrites the whole file; if Save throws, the tree is put back as it was and the
 * error is rethrown. A deleted key's node is marked, so a PortableKey still holding it reads as
 * empty and refuses writes.
 */
#include "platform/portable/PortableRegistry.h"

#include "platform/FileAccess.h"
#include "platform/PlatformError.h"
#include "platform/Text.h"
#include "platform/portable/RegFile.h"
#include "platform/portable/RegistryNode.h"

#include <cstdlib>
#include <mutex>

namespace tolvane::platform::portable {

struct PortableRegistry::Store {
    RegistryNode root;
    // Empty for a store kept in memory only; Save then does nothing.
    std::optional<std::filesystem::path> file;
    std::mutex mutex;

    // Writes the file when one is attached; throws PlatformError when that fails.
    void Save() const {
        if (!file) {
            return;
        }
        // Every save formats the whole tree, not just the change.
        const std::string error = WriteFileAtomically(*file, FormatRegText(root));
        if (!error.empty()) {
            throw PlatformError("cannot save the registry to " + file->string() + ": " + error);
        }
    }

    std::shared_ptr<RegistryNode> Find(std::string_view path) const {
        // A path that SplitKeyPath rejects names no key.
        const auto parts = SplitKeyPath(path);
        if (!parts) {
            return nullptr;
        }
        std::shared_ptr<RegistryNode> node;
        const RegistryNode* parent = &root;
        for (const auto& part : *parts) {
            node = parent->FindChild(part);
            if (!node) {
                return nullptr;
            }
            parent = node.get();
        }
        return node;
    }
};

namespace {

using Lock = std::lock_guard<std::mutex>;

// The file cannot carry line breaks, and the Windows registry would cut the text at a NUL.
void RequireSingleLine(std::string_view text, const char* what) {
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        throw PlatformError(std::string("a registry ") + what + " cannot contain a line break or a NUL");
    }
}

class PortableKey final : public RegistryKey {
public:
    PortableKey(std::shared_ptr<PortableRegistry::Store> store, std::shared_ptr<RegistryNode> node)
        : mStore(std::move(store)), mNode(std::move(node)) {}

    std::optional<std::string> GetString(std::string_view name) const override {
        Lock lock(mStore->mutex);
        const RegistryNode::Value* value = mNode->FindValue(name);
        // Both the deleted flag and the value are read under the lock, so a concurrent DeleteKey
        // cannot fall between the two reads.
        if (mNode->deleted || !value || !value->isString) {
            return std::nullopt;
        }
        return value->data;
    }

    void SetString(std::string_view name, std::string_view data) override {
        // The text is checked before the lock is taken, so bad input throws without touching the
        // tree.
        RequireSingleLine(name, "value name");
        RequireSingleLine(data, "value");
        Lock lock(mStore->mutex);
        RequireLive();
        // This copy of the values is what SaveOrRestore puts back if the save fails.
        const auto before = mNode->values;
        mNode->SetString(name, data);
        SaveOrRestore(before);
    }

    bool DeleteValue(std::string_view name) override {
        Lock lock(mStore->mutex);
        if (mNode->deleted) {
            return false;
        }
        const auto before = mNode->values;
        // A missing value changes nothing, so there is nothing to save.
        if (!mNode->RemoveValue(name)) {
            return false;
        }
        SaveOrRestore(before);
        return true;
    }

    std::vector<RegistryValue> Values() const override {
        Lock lock(mStore->mutex);
        std::vector<RegistryValue> values;
        if (mNode->deleted) {
            return values;
        }
        for (const auto& value : mNode->values) {
            if (value.isString) {
                values.push_back({value.name, value.data});
            }
        }
        return values;
    }

    std::vector<std::string> SubKeys() const override {
        Lock lock(mStore->mutex);
        std::vector<std::string> names;
        if (mNode->deleted) {
            return names;
        }
        // The children are keyed by the case-folded name; each child's own name keeps the case it
        // was created with.
        for (const auto& [folded, child] : mNode->children) {
            names.push_back(child->name);
        }
        return names;
    }

private:
    void RequireLive() const {
        if (mNode->deleted) {
            throw PlatformError("the registry key " + mNode->name + " has been deleted");
        }
    }

    void SaveOrRestore(const std::vector<RegistryNode::Value>& before) {
        try {
            mStore->Save();
        } catch (...) {
            mNode->values = before;
            throw;
        }
    }

    std::shared_ptr<PortableRegistry::Store> mStore;
    std::shared_ptr<RegistryNode> mNode;
};

} // namespace

PortableRegistry::PortableRegistry() : mStore(std::make_shared<Store>()) {}

PortableRegistry::PortableRegistry(std::filesystem::path file) : mStore(std::make_shared<Store>()) {
    const FileText content = ReadFileText(file);
    // A missing file goes on as empty text, which gives an empty store.
    if (content.status == FileText::Status::Unreadable) {
        throw PlatformError("cannot read the registry file " + file.string());
    }
    ApplyRegText(content.text, file.string(), mStore->root);
    mStore->file = std::move(file);
}

PortableRegistry::~PortableRegistry() = default;

std::unique_ptr<PortableRegistry> PortableRegistry::FromEnvironment() {
    const char* file = std::getenv("TOLVANE_REGISTRY");
    // An empty variable counts the same as an unset one.
    if (file == nullptr || *file == '\0') {
        return std::make_unique<PortableRegistry>();
    }
    return std::make_unique<PortableRegistry>(std::filesystem::path(file));
}

std::unique_ptr<RegistryKey> PortableRegistry::OpenKey(std::string_view path) {
    Lock lock(mStore->mutex);
    auto node = mStore->Find(path);
    if (!node) {
        return nullptr;
    }
    return std::make_unique<PortableKey>(mStore, std::move(node));
}

std::unique_ptr<RegistryKey> PortableRegistry::CreateKey(std::string_view path) {
    const auto parts = SplitKeyPath(path);
    if (!parts) {
        // The path is checked before the lock is taken, so an invalid one throws without touching
        // the tree.
        throw PlatformError("invalid registry key path \"" + std::string(path) + "\"");
    }
    RequireSingleLine(path, "key path");
    Lock lock(mStore->mutex);
    RegistryNode* parent = &mStore->root;
    // Remembers only the topmost key this call creates. Erasing it after a failed save also
    // removes every key created below it.
    RegistryNode* firstNewParent = nullptr;
    std::string firstNewName;
    std::shared_ptr<RegistryNode> node;
    for (const auto& part : *parts) {
        // Existing parts pass through AddChild as well, and the walk goes on through whatever it
        // returns.
        if (!firstNewParent && !parent->FindChild(part)) {
            firstNewParent = parent;
            firstNewName = part;
        }
        node = parent->AddChild(part);
        parent = node.get();
    }
    // When nothing new was created, nothing is saved: creating a key that already exists writes no
    // file.
    if (firstNewParent) {
        try {
            mStore->Save();
        } catch (...) {
            firstNewParent->children.erase(FoldCase(firstNewName));
            throw;
        }
    }
    return std::make_unique<PortableKey>(mStore, std::move(node));
}

bool PortableRegistry::KeyExists(std::string_view path) {
    Lock lock(mStore->mutex);
    return mStore->Find(path) != nullptr;
}

bool PortableRegistry::DeleteKey(std::string_view path) {
    Lock lock(mStore->mutex);
    auto node = mStore->Find(path);
    if (!node) {
        return false;
    }
    // The parent is found by running Find again on the path up to the last backslash: for "A\B\C"
    // that is "A\B". A path without a backslash hangs off the root.
    const size_t lastSeparator = path.rfind('\\');
    RegistryNode* parent = lastSeparator == std::string_view::npos
                               ? &mStore->root
                               : mStore->Find(path.substr(0, lastSeparator)).get();
    // Children are keyed by the folded name, so erasing by the node's own name would miss a key
    // with a different case.
    const std::string folded = FoldCase(node->name);
    parent->children.erase(folded);
    try {
        mStore->Save();
    } catch (...) {
        parent->children.emplace(folded, node);
        throw;
    }
    // The node is marked only after the save succeeds, so a failed save leaves it reattached and
    // still usable.
    node->MarkDeleted();
    return true;
}

} // namespace tolvane::platform::portable
