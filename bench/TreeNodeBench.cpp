// Tree node search, sort, deep copy and destruction on 100,000 nodes, each beside a
// QStandardItem tree doing the same work, with the ratio printed at the end.
#include "BenchRatios.h"

#include "ElseObj/ZWTreeNode.h"

#include <QStandardItem>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// One root, 100 groups of 999 leaves: 100,001 nodes.
constexpr int kGroups = 100;
// A group and its leaves use 1,000 keys, so 100 groups use up the 100,000 shuffled keys exactly;
// the root has none.
constexpr int kLeaves = 999;

std::vector<int> shuffledKeys() {
    std::vector<int> keys(kGroups * (kLeaves + 1));
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = static_cast<int>(i);
    // The fixed seed repeats the same order on every run, so sort times can be compared between
    // runs.
    std::mt19937 rng(42);
    std::shuffle(keys.begin(), keys.end(), rng);
    return keys;
}

// Shuffled once, on first use, and read by both builders, which gives the two trees equal content.
const std::vector<int>& keys() {
    static const std::vector<int> k = shuffledKeys();
    return k;
}

// Keys are taken in pre-order: group g gets key g * 1000 and its leaf l gets g * 1000 + 1 + l, so
// leaf 5 of group 2 gets key 2006. buildQt must keep the same order for the trees to match.
ZWTreeNodePtr buildZW() {
    auto root = ZWTreeNode::create();
    size_t next = 0;
    for (int g = 0; g < kGroups; ++g) {
        auto group = ZWTreeNode::treeNodeWithData(ZWValue<int>::make(keys()[next++]));
        root->insertChild(group, g);
        for (int l = 0; l < kLeaves; ++l)
            group->insertChild(ZWTreeNode::treeNodeWithData(ZWValue<int>::make(keys()[next++])), l);
    }
    return root;
}

std::unique_ptr<QStandardItem> buildQt() {
    auto root = std::make_unique<QStandardItem>();
    size_t next = 0;
    for (int g = 0; g < kGroups; ++g) {
        auto* group = new QStandardItem();
        // Items outside a model are compared by their display role, so the sort key has to be
        // stored there.
        group->setData(keys()[next++], Qt::DisplayRole);
        // appendRow hands the child to its parent, so the returned root owns the whole tree.
        root->appendRow(group);
        for (int l = 0; l < kLeaves; ++l) {
            auto* leaf = new QStandardItem();
            leaf->setData(keys()[next++], Qt::DisplayRole);
            group->appendRow(leaf);
        }
    }
    return root;
}

// The last leaf in pre-order: the worst case for a depth-first search.
void ZW_Search(benchmark::State& state) {
    auto root = buildZW();
    // A plain pointer into the tree; it stays valid because root lives until the end of the
    // benchmark.
    const ZWObject* target = root->lastChild()->lastChild()->nodeData().get();
    for (auto _ : zwbench::counted(state))
        benchmark::DoNotOptimize(root->getChildByData(target));
}

// Depth-first with an explicit stack. Children are pushed last to first, so the first child is
// popped first and the visit is in pre-order. The root itself is not tested, and nullptr means no
// match.
QStandardItem* qtSearch(QStandardItem* root, quintptr target) {
    std::vector<QStandardItem*> stack;
    for (int i = root->rowCount() - 1; i >= 0; --i)
        stack.push_back(root->child(i));
    while (!stack.empty()) {
        QStandardItem* item = stack.back();
        stack.pop_back();
        if (item->data(Qt::UserRole + 1).value<quintptr>() == target) return item;
        for (int i = item->rowCount() - 1; i >= 0; --i)
            stack.push_back(item->child(i));
    }
    return nullptr;
}

void Qt_Search(benchmark::State& state) {
    auto root = buildQt();
    // Identity payloads, as a host would keep them in a user role.
    std::vector<QStandardItem*> all{root.get()};
    // Gathers the tree level by level while the vector grows. It goes by index because push_back
    // may reallocate and would invalidate iterators.
    for (size_t i = 0; i < all.size(); ++i)
        for (int r = 0; r < all[i]->rowCount(); ++r)
            all.push_back(all[i]->child(r));
    for (auto* item : all)
        item->setData(quintptr(item), Qt::UserRole + 1);
    // Leaf 998 of group 99 is the last one visited, so each search reads all 100,000 items below
    // the root.
    quintptr target = quintptr(root->child(kGroups - 1)->child(kLeaves - 1));
    for (auto _ : zwbench::counted(state))
        benchmark::DoNotOptimize(qtSearch(root.get(), target));
}

// Times op on a freshly built tree; building and tearing down stay outside the timing.
template <class Build, class Op> void onFreshTree(benchmark::State& state, Build build, Op op) {
    for (auto _ : zwbench::counted(state)) {
        zwbench::pause(state);
        // Built anew each time, because after one run the tree would already be sorted or gone.
        auto root = build();
        zwbench::resume(state);
        // op gets the owning pointer by reference, so it can also release the tree, as the destroy
        // benchmarks do; the reset below then finds null and does nothing.
        op(root);
        zwbench::pause(state);
        // Released while paused. Left to the end of the scope, the tree would be destroyed after
        // the clock resumes.
        root.reset();
        zwbench::resume(state);
    }
}

void ZW_Sort(benchmark::State& state) {
    onFreshTree(state, buildZW, [](auto& root) { root->recursiveSortChildren(); });
}

void Qt_Sort(benchmark::State& state) {
    // sortChildren also sorts the children's own children, so this matches the recursive call on
    // the other side.
    onFreshTree(state, buildQt, [](auto& root) { root->sortChildren(0); });
}

void ZW_DeepCopy(benchmark::State& state) {
    auto root = buildZW();
    for (auto _ : zwbench::counted(state)) {
        auto copy = root->deepCopy();
        benchmark::DoNotOptimize(copy.get());
        zwbench::pause(state);
        // Freeing the copy is left out, as destruction has its own pair.
        copy.reset();
        zwbench::resume(state);
    }
}

std::unique_ptr<QStandardItem> qtDeepCopy(const QStandardItem* source) {
    // clone() copies an item's data but not its children, so the loop below rebuilds the structure
    // from pairs of source and copy.
    auto root = std::unique_ptr<QStandardItem>(source->clone());
    std::vector<std::pair<const QStandardItem*, QStandardItem*>> stack{{source, root.get()}};
    while (!stack.empty()) {
        // The pair is copied out, so it stays usable after pop_back and while the loop pushes
        // more.
        auto [from, to] = stack.back();
        stack.pop_back();
        for (int r = 0; r < from->rowCount(); ++r) {
            QStandardItem* copy = from->child(r)->clone();
            // All children of one item are appended in a single pass, so their order is kept even
            // though the stack handles the groups last to first.
            to->appendRow(copy);
            stack.emplace_back(from->child(r), copy);
        }
    }
    return root;
}

void Qt_DeepCopy(benchmark::State& state) {
    auto root = buildQt();
    for (auto _ : zwbench::counted(state)) {
        auto copy = qtDeepCopy(root.get());
        benchmark::DoNotOptimize(copy.get());
        zwbench::pause(state);
        copy.reset();
        zwbench::resume(state);
    }
}

void ZW_Destroy(benchmark::State& state) {
    // Dropping the only outside reference is the timed work, so it covers the teardown of the full
    // tree.
    onFreshTree(state, buildZW, [](auto& root) { root.reset(); });
}

void Qt_Destroy(benchmark::State& state) {
    onFreshTree(state, buildQt, [](auto& root) { root.reset(); });
}

BENCHMARK(ZW_Search)->Unit(benchmark::kMicrosecond);
BENCHMARK(Qt_Search)->Unit(benchmark::kMicrosecond);
BENCHMARK(ZW_Sort)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_Sort)->Unit(benchmark::kMillisecond);
BENCHMARK(ZW_DeepCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_DeepCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(ZW_Destroy)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_Destroy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // This main sets up no application first, as the tree benchmarks open no window and create no
    // widget.
    return zwbench::runWithRatios(argc, argv,
                                  {{"ZW_Search", "Qt_Search"},
                                   {"ZW_Sort", "Qt_Sort"},
                                   {"ZW_DeepCopy", "Qt_DeepCopy"},
                                   {"ZW_Destroy", "Qt_Destroy"}});
}
