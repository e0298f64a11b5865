#pragma once
// Best-first route search over the station graph: cost = route length along the rivers plus
// straight-line distance to the destination; the goal is tested on each neighbour as it is
// reached. The result list is reused by the next search (callers that keep it copy it).
#include <memory>
#include <vector>

#include "platform/Component.h"

namespace rivertow {

class Map_stantion;

class Map_path_finder : public engine::Component {
  public:
    struct st_path {
        Map_stantion* stantion = nullptr;
        const st_path* prev = nullptr;  // the start node refers to itself
        float dist = 0;
        float FinishDist = 0;
        float coast = 0;
    };

    // A search stops after this many passes; hitting it is logged (once per finder), so a map
    // too large for it shows up in the log instead of as a route that is silently missing.
    static constexpr int kMaxPasses = 1000;

    std::vector<st_path*> research;  // open list, insertion order
    std::vector<st_path*> explored;  // closed list
    std::vector<Map_stantion*> path;

    const std::vector<Map_stantion*>& FindPath(Map_stantion* start, Map_stantion* finish);

  private:
    std::vector<std::unique_ptr<st_path>> nodes_;  // owns every node of the last search
    bool warnedPassCap_ = false;
};

}  // namespace rivertow
