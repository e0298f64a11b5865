/*
 * Finds a route by expanding the cheapest open node until one of its neighbours is the finish.
 * Expanded nodes move from research to explored, and the prev links are then followed backwards to
 * fill path. The lists belong to the component and are emptied at the start of each call, so node
 * pointers last only until the next search.
 */
#include "map/Map_path_finder.h"

#include <algorithm>

#include "map/Map_river.h"
#include "map/Map_stantion.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace rivertow {

namespace {

// Length of the first river in `child`'s connections that leads back to `from`, else 0.
float RiverBack(const Map_stantion* child, const Map_stantion* from) {
    // The length comes from the neighbour's own connections, so a link stored only on the `from`
    // side costs 0.
    for (const auto& c : child->connections)
        if (c.Stantion == from && c.river) return c.river->getDistance(child->transform()->position()).x;
    return 0;
}

template <class V>
auto FindStation(V& list, const Map_stantion* s) {
    return std::find_if(list.begin(), list.end(),
                        [s](const Map_path_finder::st_path* n) { return n->stantion == s; });
}

}  // namespace

const std::vector<Map_stantion*>& Map_path_finder::FindPath(Map_stantion* start, Map_stantion* finish) {
    path.clear();
    research.clear();
    explored.clear();
    nodes_.clear();
    if (!start || !finish) return path;

    const engine::Vector3 goal = finish->transform()->position();
    auto make = [&](Map_stantion* s, const st_path* prev) {
        // Each node has its own allocation, so the raw pointers in the lists and prev links stay
        // valid while nodes_ grows.
        nodes_.push_back(std::make_unique<st_path>());
        st_path* n = nodes_.back().get();
        n->stantion = s;
        n->prev = prev ? prev : n;
        return n;
    };
    research.push_back(make(start, nullptr));

    const st_path* success = nullptr;
    int pass = 0;
    for (; pass < kMaxPasses && !research.empty() && !success; ++pass) {
        size_t best = 0;
        // The strict comparison lets the earlier entry win a tie.
        for (size_t i = 1; i < research.size(); ++i)
            if (research[i]->coast < research[best]->coast) best = i;
        st_path* cur = research[best];

        for (const auto& c : cur->stantion->connections) {
            if (!c.Stantion) continue;
            st_path* child = make(c.Stantion, cur);
            child->dist = cur->dist + RiverBack(c.Stantion, cur->stantion);
            child->FinishDist = engine::Vector3::Distance(c.Stantion->transform()->position(), goal);
            // With 12 travelled to cur, a river of 5 and 7 left in a straight line, dist is 17 and
            // coast 24.
            child->coast = child->dist + child->FinishDist;
            if (c.Stantion == finish) {
                success = child;
                break;
            }
            if (auto e = FindStation(explored, c.Stantion); e != explored.end()) {
                // A shorter way reopens a finished station, say 17 against a known 20. The old
                // node leaves explored but stays in nodes_, since other nodes may still link to
                // it.
                if ((*e)->dist > child->dist) {
                    research.push_back(child);
                    explored.erase(e);
                }
            } else if (FindStation(research, c.Stantion) == research.end()) {
                research.push_back(child);
            }
        }
        if (!success) {
            // cur stays in research while its neighbours are examined, so a connection to itself
            // adds no second node.
            research.erase(std::find(research.begin(), research.end(), cur));
            explored.push_back(cur);
        }
    }
    if (!success) {
        // An empty open list is an ordinary "no route" and is not logged.
        if (pass == kMaxPasses && !research.empty() && !warnedPassCap_) {
            warnedPassCap_ = true;
            engine::Log::Warningf(
                "Map_path_finder: the search from station {} to {} stopped after {} passes with {} stations "
                "still open; no route",
                start->id_data, finish->id_data, kMaxPasses, research.size());
        }
        return path;
    }

    const st_path* n = success;
    path.push_back(n->stantion);
    while (n->stantion != start) {  // the chain always ends at the start node
        n = n->prev;
        path.push_back(n->stantion);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

REGISTER_COMPONENT(Map_path_finder) {}

}  // namespace rivertow
