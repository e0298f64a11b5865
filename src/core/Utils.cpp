/*
 * Implements the shared helpers. The version comparison is the involved one: it strips a beta
 * suffix, settles equal bases by that suffix, and otherwise compares the dotted pieces as numbers.
 * The iOS check is built on it and turns its exceptions into a plain no.
 */
#include "core/Utils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/Device.h"

namespace rivertow {

void Utils::Log(std::string_view text) {
    engine::Log::Info(text);
}
void Utils::LogError(std::string_view text) {
    engine::Log::Error(text);
}

float Utils::remap(float aLow, float aHigh, float bLow, float bHigh, float value) {
    float t = 0;
    // The guard avoids dividing by zero. Mapping 5 from [0, 10] onto [100, 200] gives t = 0.5 and
    // 150; an input of 20 clamps t to 1 and gives 200. A reversed source range works too, as both
    // differences change sign.
    if (aLow != aHigh) t = engine::Mathf::Clamp01((value - aLow) / (aHigh - aLow));
    return bLow + (bHigh - bLow) * t;
}

bool Utils::ColorEquales(const engine::Color& a, const engine::Color& b) {
    return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f &&
           std::fabs(a.a - b.a) < 0.01f;
}

void Utils::removeAllChildren(engine::Transform* tr) {
    if (!tr) return;
    // Destroys are deferred, so the child count holds still while we walk.
    const int n = tr->childCount();
    for (int i = 0; i < n; ++i)
        if (engine::Transform* c = tr->GetChild(i)) engine::Object::Destroy(c->gameObject());
}

namespace {

// Keeps empty pieces, so "1..2" gives "1", "" and "2"; the empty one later makes parseWhole throw.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

std::string lastWord(const std::string& piece) {
    std::string last;
    for (const auto& w : split(piece, ' '))
        if (!w.empty()) last = w;
    return last;
}

// The whole text as an integer; throws when it is not one.
int parseWhole(const std::string& s) {
    std::size_t used = 0;
    int v = std::stoi(s, &used);  // throws std::invalid_argument / std::out_of_range
    // std::stoi stops at the first character that does not fit: "12a" yields 12 with used = 2, and
    // the size check rejects it.
    if (used != s.size()) throw std::invalid_argument("not a version number: \"" + s + "\"");
    return v;
}

int parseBeta(const std::string& s) {
    try {
        return parseWhole(s);
    } catch (const std::exception&) {
        // A bare "-beta" or an unreadable number counts as beta 0, so it orders before "-beta1"
        // instead of failing the comparison.
        return 0;
    }
}

}  // namespace

int Utils::CompareVersions(const std::string& versionA, const std::string& versionB) {
    // Identical texts return before any parsing, so even a non-numeric version equals itself
    // without throwing.
    if (versionA == versionB) return 0;
    static const std::string kBeta = "-beta";
    std::string a = versionA, b = versionB;
    bool betaA = false, betaB = false;
    int betaNumA = 0, betaNumB = 0;
    if (auto p = a.find(kBeta); p != std::string::npos) {
        betaA = true;
        betaNumA = parseBeta(a.substr(p + kBeta.size()));
        a = a.substr(0, p);
    }
    if (auto p = b.find(kBeta); p != std::string::npos) {
        betaB = true;
        betaNumB = parseBeta(b.substr(p + kBeta.size()));
        b = b.substr(0, p);
    }
    // Beta status matters only when the bases match: "1.2-beta3" is older than both "1.2-beta4"
    // and "1.2", while "1.3-beta1" against "1.2" is decided by the numbers and gives 1.
    if (a == b) {
        if (betaA && betaB) {
            if (betaNumA < betaNumB) return -1;
            if (betaNumA > betaNumB) return 1;
        } else if (betaA) {
            return -1;
        } else if (betaB) {
            return 1;
        }
    }
    std::vector<std::string> pa = split(a, '.'), pb = split(b, '.');
    for (auto& p : pa) p = lastWord(p);
    for (auto& p : pb) p = lastWord(p);
    const std::size_t n = std::max(pa.size(), pb.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Missing pieces count as 0, so "1.2" equals "1.2.0". Parsing happens inside the loop, so
        // a malformed piece after the first difference is never reached and does not throw.
        int x = i < pa.size() ? parseWhole(pa[i]) : 0;
        int y = i < pb.size() ? parseWhole(pb[i]) : 0;
        if (x < y) return -1;
        if (x > y) return 1;
    }
    return 0;
}

#ifndef RIVERTOW_DEBUG_TOOLS
#define RIVERTOW_DEBUG_TOOLS 1
#endif

namespace {
bool& debugTools() {
    static bool on = RIVERTOW_DEBUG_TOOLS != 0;
    return on;
}
}  // namespace

bool Utils::DebugToolsBuilt() {
    return debugTools();
}

void Utils::SetDebugToolsBuilt(bool on) {
    debugTools() = on;
}

bool Utils::ConstantTimeEquals(std::string_view a, std::string_view b) {
    // Every byte of the longer text is visited whatever the contents.
    const std::size_t n = std::max(a.size(), b.size());
    // Unequal lengths set a bit from the start. Otherwise the zero padding below would make a text
    // equal to the same text with a trailing zero byte.
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff |= static_cast<unsigned>(x ^ y);
    }
    return diff == 0;
}

bool Utils::isIos14_5() {
    // Only an iOS device answers yes; on any other system the description is not a bare
    // version number, the comparison fails, and the answer is no.
    try {
        const std::string os = engine::Device::operatingSystem();
        if (os.rfind("iOS ", 0) != 0) return false;
        // Drops the four characters of "iOS ": "iOS 14.5.1" compares as 14.5.1 against 14.5.0 and
        // passes, while "iOS 14.4" gives -1 and fails.
        return CompareVersions(os.substr(4), "14.5") >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace rivertow
