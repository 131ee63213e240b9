/*
 * Decodes a raw info section with libtorrent's bdecoder and passes every name that could reach the
 * disk through IsSafeFileName: the top name, each path element of a v1 file list, and each key of
 * a v2 file tree, walked recursively. A decode error, a path list that is missing or empty, or any
 * unsafe name refuses the whole section.
 */
#include "engine/metadata_check.h"

#include <libtorrent/bdecode.hpp>

#include "core/engine/swarm_address.h"

namespace tevano::engine {

namespace {

bool Safe(lt::string_view name) { return IsSafeFileName(std::string_view(name.data(), name.size())); }

bool SafeTree(const lt::bdecode_node& tree, int depth) {
    // A non-dict node or a tree nested deeper than 64 levels is refused, which bounds the
    // recursion.
    if (tree.type() != lt::bdecode_node::dict_t || depth > 64) return false;
    for (int i = 0; i < tree.dict_size(); ++i) {
        const auto [name, child] = tree.dict_at(i);
        // A file's leaf is keyed by "", holding its length and root.
        if (name.empty()) continue;
        if (!Safe(name) || !SafeTree(child, depth + 1)) return false;
    }
    return true;
}

}  // namespace

bool HasOnlySafeNames(lt::span<char const> infoSection) {
    lt::error_code ec;
    const lt::bdecode_node info = lt::bdecode(infoSection, ec);
    if (ec || info.type() != lt::bdecode_node::dict_t) return false;
    if (!Safe(info.dict_find_string_value("name"))) return false;
    if (const lt::bdecode_node files = info.dict_find_list("files")) {
        for (int i = 0; i < files.list_size(); ++i) {
            const lt::bdecode_node path = files.list_at(i).dict_find_list("path");
            // A file entry with no path elements is refused rather than skipped.
            if (!path || path.list_size() == 0) return false;
            for (int j = 0; j < path.list_size(); ++j) {
                if (!Safe(path.list_string_value_at(j))) return false;
            }
        }
    }
    if (const lt::bdecode_node tree = info.dict_find_dict("file tree")) {
        if (!SafeTree(tree, 0)) return false;
    }
    return true;
}

}  // namespace tevano::engine
