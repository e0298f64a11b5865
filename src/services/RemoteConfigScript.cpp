/*
 * Takes a JSON document from text to patched game data in two stages: Parse turns the text into a
 * typed FbRemoteConfig or an error, and Apply checks each entry against the store and writes those
 * that pass. MyAwake waits for the data store and hands over to readDesktopDocument, which feeds a
 * file to CheckData at once or starts a fetch that Update completes in a later frame. Both routes
 * meet in CheckData, so m_Data has to be set before a document can take effect. The Reflect
 * methods define the document's keys for reading and writing alike.
 */
#include "services/RemoteConfigScript.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "core/DataManager.h"
#include "core/Utils.h"
#include "platform/Http.h"
#include "platform/SceneLoader.h"

namespace rivertow {

namespace {

constexpr const char* kLog = "RemoteConfig: ";
// A document is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxDocumentBytes = 1u << 20;

// A value is in range when it can index the enumeration's name list: with five names, 0 to 4 pass
// and -1 or 5 fail.
bool BankTypeInRange(BankType t) {
    const int i = static_cast<int>(t);
    return i >= 0 && i < static_cast<int>(EnumNames<BankType>::names.size());
}
bool VideoTypeInRange(AdsVideoType t) {
    const int i = static_cast<int>(t);
    return i >= 0 && i < static_cast<int>(EnumNames<AdsVideoType>::names.size());
}

// An optional whole number member: absent or null leaves `out` empty.
void OptionalInt(engine::FieldVisitor& v, const char* name, std::optional<int>& out) {
    // Reading and writing differ here because a plain field cannot say "not given". A member that
    // is null is still marked as known, so that reportUnknownKeys does not treat the key as
    // foreign.
    if (v.reading()) {
        const engine::Json& j = v.json();
        if (!j.is_object() || !j.contains(name) || j[name].is_null()) {
            v.known(name);
            return;
        }
        int value = 0;
        v.field(name, value);
        // Set even when the member had the wrong type; that error is left in the load context, and
        // Parse refuses the document because of it. A given 0 stays distinct from an absent
        // member.
        out = value;
    } else if (out) {
        // An empty value writes no key at all, so a written document reads back as empty again.
        int value = *out;
        v.field(name, value);
    }
}

// Enumeration values outside their lists are type errors: the engine's reader takes any
// integer for an enumeration.
void CheckEnums(const FbRemoteConfig& c, std::vector<std::string>& errors) {
    // Each message carries the entry's index rather than its id. The messages join the type errors
    // in one list, so a single bad value refuses the whole document instead of one entry.
    for (std::size_t i = 0; i < c.Offers.size(); ++i)
        if (c.Offers[i].m_Rewards)
            for (const OfferReward& r : *c.Offers[i].m_Rewards)
                if (!BankTypeInRange(r.Type))
                    errors.push_back(
                        fmt::format("Offers[{}].m_Rewards: no currency {}", i, static_cast<int>(r.Type)));
    for (std::size_t i = 0; i < c.Stages.size(); ++i)
        for (const auto& r : c.Stages[i].AdsRewards)
            if (!BankTypeInRange(r.RewardType))
                errors.push_back(
                    fmt::format("Stages[{}].AdsRewards: no currency {}", i, static_cast<int>(r.RewardType)));
    for (std::size_t i = 0; i < c.BoxShop.size(); ++i)
        for (AdsVideoType t : c.BoxShop[i].Sequence)
            if (!VideoTypeInRange(t))
                errors.push_back(
                    fmt::format("BoxShop[{}].Sequence: no advert type {}", i, static_cast<int>(t)));
}

// The reasons an entry cannot be applied; empty when it can.
std::string CheckOffer(const OfferRemoteConfig& e, const DataManager& d) {
    // The id is tested first, and the first failing test supplies the only reason reported for the
    // entry.
    if (std::none_of(d.Offers.begin(), d.Offers.end(), [&](const DM_Offer& o) { return o.ID == e.ID; }))
        return "no offer \"" + e.ID + "\"";
    if (e.Discount < 0 || e.Discount > 100) return fmt::format("discount {} is not 0 to 100", e.Discount);
    if (!(e.AvailableTime >= 0)) return fmt::format("negative available time {}", e.AvailableTime);
    if (e.StartTime < 0 || e.EndTime < 0) return "a negative period time";
    if (e.m_Rewards)
        for (const OfferReward& r : *e.m_Rewards)
            if (r.Value < 0) return fmt::format("negative reward {}", r.Value);
    return {};
}

// `aes` is looked up once by Apply and may be null. Rejecting every stage in that case is what
// allows Apply to use the pointer without a further test.
std::string CheckStage(const StageRemoteConfig& e, const DataManager& d, const DM_stantion* aes) {
    if (!aes) return fmt::format("no power station {}", d.id_stantion_aes);
    if (std::none_of(aes->levels.begin(), aes->levels.end(),
                     [&](const DM_stantion::Level& l) { return l.id == e.ID; }))
        return fmt::format("no level {}", e.ID);
    // Each price line must name a cargo the store knows; one bad line rejects the whole stage, so
    // a price is not applied in part.
    for (const auto& p : e.Price) {
        if (p.countCargo < 0) return fmt::format("negative price {}", p.countCargo);
        if (std::none_of(d.cargos.begin(), d.cargos.end(),
                         [&](const DM_cargo& c) { return c.id == p.id_cargo; }))
            return fmt::format("no cargo {} in the price", p.id_cargo);
    }
    const auto& r = e.Rewards;
    if (r.Gold < 0 || r.Silver < 0 || r.Energy < 0 || r.countBox < 0) return "a negative reward";
    // A negative box index is refused in every case, but the upper bound counts only when boxes
    // are given. With three boxes in the list, index 5 passes with countBox 0 and is refused with
    // countBox 1.
    if (r.Box < 0 || (r.countBox > 0 && static_cast<std::size_t>(r.Box) >= d.Boxes.size()))
        return fmt::format("box {} is not in the box list", r.Box);
    for (const auto& a : e.AdsRewards)
        if (a.RewardValue < 0) return fmt::format("negative advert reward {}", a.RewardValue);
    return {};
}

// Apply dereferences the result of getCargo for the same id, so the existence test here has to
// come before that write.
std::string CheckCargo(const CargoRemoteConfig& e, const DataManager& d) {
    if (std::none_of(d.cargos.begin(), d.cargos.end(), [&](const DM_cargo& c) { return c.id == e.ID; }))
        return fmt::format("no cargo {}", e.ID);
    if (e.CraftPrice < 0) return fmt::format("negative craft price {}", e.CraftPrice);
    return {};
}

// Ids are compared as text, so the document must use the plain decimal form: "7" finds entry 7,
// "07" does not. The returned pointer refers into d.AdsGold and lasts only while that list is not
// rebuilt.
const DM_AdsGold* FindAdsGold(const std::string& id, const DataManager& d) {
    for (const DM_AdsGold& g : d.AdsGold)
        if (std::to_string(g.ID) == id) return &g;
    return nullptr;
}

std::string CheckSequence(const AdsSequence& e, const DataManager& d) {
    const DM_AdsGold* g = FindAdsGold(e.ID, d);
    if (!g) return "no gold-for-adverts entry \"" + e.ID + "\"";
    // A longer sequence is allowed: if three adverts earn the reward, two are refused while three
    // or four pass.
    if (static_cast<int>(e.Sequence.size()) < g->CountToReward)
        return fmt::format("{} adverts for a reward that needs {}", e.Sequence.size(), g->CountToReward);
    return {};
}

}  // namespace

// ---- Records ----

void StageRemoteConfig::Reflect(engine::FieldVisitor& v) {
    // These strings are the document's keys in both directions; changing one makes existing
    // documents lose that member.
    v.field("ID", ID).field("Price", Price).field("Rewards", Rewards).field("AdsRewards", AdsRewards);
}
void CargoRemoteConfig::Reflect(engine::FieldVisitor& v) {
    v.field("ID", ID).field("CraftPrice", CraftPrice);
}
void AdsSequence::Reflect(engine::FieldVisitor& v) {
    v.field("ID", ID).field("Sequence", Sequence);
}
void AdsSequenceRemoteConfig::Reflect(engine::FieldVisitor& v) {
    v.field("GoldBoxes", GoldBoxes);
}
void FbRemoteConfig::Reflect(engine::FieldVisitor& v) {
    v.field("Offers", Offers).field("Stages", Stages).field("Cargos", Cargos).field("BoxShop", BoxShop);
    // The two limits go through OptionalInt because a plain integer would turn a missing member
    // into a real value and overwrite the store's limit.
    OptionalInt(v, "PortEnergyAdsCount", PortEnergyAdsCount);
    OptionalInt(v, "PortFuelAdsCount", PortFuelAdsCount);
}

// ---- Parsing and applying ----

std::optional<FbRemoteConfig> RemoteConfigScript::Parse(const std::string& text, std::string& error) {
    // Tested before parsing, so that an oversized text costs no parsing work. The limit is
    // 1,048,576 bytes, and a text of exactly that size is still read.
    if (text.size() > kMaxDocumentBytes) {
        error = fmt::format("a document of {} bytes; at most {} are read", text.size(), kMaxDocumentBytes);
        return std::nullopt;
    }
    try {
        std::optional<engine::Json> j =
            engine::SceneLoader::ParseJsonText(text, "remote document", "RemoteConfig");
        if (!j) {
            error = "the document does not parse";
            return std::nullopt;
        }
        if (!j->is_object()) {
            error = "the document is not an object";
            return std::nullopt;
        }
        // The context gathers errors while the fields are read, so reading continues past the
        // first one and the complete list can be judged afterwards.
        engine::LoadContext ctx;
        ctx.file = "remote document";
        ctx.objectPath = "FbRemoteConfig";
        FbRemoteConfig config;
        engine::FieldVisitor v(true, *j, ctx);
        config.Reflect(v);
        // Has to follow Reflect, since the visitor learns which keys are known only as the fields
        // are visited.
        v.reportUnknownKeys();
        CheckEnums(config, ctx.errors);
        if (!ctx.errors.empty()) {
            // Only the first error is given in full; three errors yield the first followed by
            // "(and 2 more)".
            error = ctx.errors.front();
            if (ctx.errors.size() > 1) error += fmt::format(" (and {} more)", ctx.errors.size() - 1);
            return std::nullopt;
        }
        return config;
    } catch (const std::exception& e) {
        // Turns exceptions raised while parsing or reading into the same refusal as other errors,
        // so callers have only the empty result to handle.
        error = std::string("the document could not be read: ") + e.what();
        return std::nullopt;
    }
}

// Entries are checked and written one after another, with no rollback. If an id appears twice and
// both entries pass, the later one wins and both are counted: two cargo entries for id 4 with
// prices 10 and 12 leave 12 and add 2 to `applied`.
RemoteConfigScript::Report RemoteConfigScript::Apply(const FbRemoteConfig& config, DataManager& d) {
    Report report;
    // Means that the document was looked at, so it stays true even if every entry is then
    // rejected.
    report.accepted = true;
    auto reject = [&](const std::string& what, const std::string& why) {
        report.rejected.push_back(what + ": " + why);
        engine::Log::Errorf("{}{} rejected: {}", kLog, what, why);
    };

    for (const OfferRemoteConfig& e : config.Offers) {
        if (std::string why = CheckOffer(e, d); !why.empty()) {
            reject("offer \"" + e.ID + "\"", why);
            continue;
        }
        for (DM_Offer& o : d.Offers)
            if (o.ID == e.ID) {
                o.SetRemoteData(e);
                break;
            }
        ++report.applied;
    }

    DM_stantion* aes = d.getStantion(d.id_stantion_aes);
    for (const StageRemoteConfig& e : config.Stages) {
        if (std::string why = CheckStage(e, d, aes); !why.empty()) {
            reject(fmt::format("stage {}", e.ID), why);
            continue;
        }
        for (DM_stantion::Level& l : aes->levels)
            if (l.id == e.ID) {
                // The price list is replaced as a whole, not merged: cargos missing from the
                // document's list drop out of the price.
                l.price = e.Price;
                // Whether the reward was claimed is the player's progress, not the designers'.
                DM_stantion::Level::Reward rewards = e.Rewards;
                // Copied from the live level before the reward is overwritten; without it a
                // document could make a claimed reward claimable again, or mark an unclaimed one
                // as claimed.
                rewards.isClaim = l.rewards.isClaim;
                l.rewards = rewards;
                l.AdsRewards = e.AdsRewards;
                break;
            }
        ++report.applied;
    }

    for (const CargoRemoteConfig& e : config.Cargos) {
        if (std::string why = CheckCargo(e, d); !why.empty()) {
            reject(fmt::format("cargo {}", e.ID), why);
            continue;
        }
        d.getCargo(e.ID)->CraftPrice = e.CraftPrice;
        ++report.applied;
    }

    for (const AdsSequence& e : config.BoxShop) {
        if (std::string why = CheckSequence(e, d); !why.empty()) {
            reject("advert sequence \"" + e.ID + "\"", why);
            continue;
        }
        for (DM_AdsGold& g : d.AdsGold)
            if (std::to_string(g.ID) == e.ID) {
                g.AdsVideoSequence = e.Sequence;
                break;
            }
        ++report.applied;
    }

    // An absent limit is neither applied nor rejected. Zero is a valid limit and is written; only
    // negative values are refused.
    auto limit = [&](const char* name, const std::optional<int>& value, int& target) {
        if (!value) return;
        if (*value < 0) {
            reject(name, fmt::format("negative limit {}", *value));
            return;
        }
        target = *value;
        ++report.applied;
    };
    limit("PortEnergyAdsCount", config.PortEnergyAdsCount, d.PortEnergyAdsMaxCount);
    limit("PortFuelAdsCount", config.PortFuelAdsCount, d.PortFuelAdsMaxCount);
    return report;
}

RemoteConfigScript::Report RemoteConfigScript::CheckData(const std::string& _data) {
    Report report;
    // An empty text is no document rather than a bad one: the report comes back not accepted and
    // with nothing rejected, and no line is logged.
    if (_data.empty()) return report;
    DataManager* d = m_Data.get();
    if (!d) {
        engine::Log::Errorf("{}no data store; the document is not applied", kLog);
        report.rejected.push_back("no data store");
        return report;
    }
    std::string error;
    std::optional<FbRemoteConfig> config = Parse(_data, error);
    if (!config) {
        engine::Log::Errorf("{}document rejected, nothing changed: {}", kLog, error);
        report.rejected.push_back(error);
        return report;
    }
    report = Apply(*config, *d);
    // Done after Apply, because the move empties the local config. From here SetDefaultData
    // returns this document, including entries that Apply rejected.
    m_DefaultConfig = std::move(*config);
    engine::Log::Infof("{}document applied: {} changes, {} entries rejected", kLog, report.applied,
                       report.rejected.size());
    return report;
}

std::map<std::string, std::string> RemoteConfigScript::SetDefaultData() {
    engine::LoadContext ctx;
    engine::Json out = engine::Json::object();
    // With false the visitor writes, so the Reflect that reads a document here fills `out` from
    // the fields.
    engine::FieldVisitor v(false, out, ctx);
    m_DefaultConfig.Reflect(v);
    return {{"remote_config", out.dump()}};
}

bool RemoteConfigScript::IsLoopbackUrl(const std::string& url) {
    const std::string scheme = "http://";
    if (url.size() <= scheme.size()) return false;
    std::string lower;
    // Scheme and host names ignore case, so the comparison is made on a lower-case copy. The cast
    // to unsigned char is needed because tolower is undefined for negative values.
    for (char c : url) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.compare(0, scheme.size(), scheme) != 0) return false;
    const std::string rest = lower.substr(scheme.size());
    // The authority ends at the first slash, question mark or hash, or at the end of the text if
    // there is none.
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    // A user part ("127.0.0.1@elsewhere") would name another host.
    if (authority.find('@') != std::string::npos) return false;
    std::string host = authority;
    // An IPv6 host contains colons itself, so the port may be sought only after the closing
    // bracket: "[::1]:8080" gives "[::1]". Anything other than a port after the bracket is
    // refused.
    if (!host.empty() && host.front() == '[') {
        const auto close = host.find(']');
        if (close == std::string::npos) return false;
        const std::string after = host.substr(close + 1);
        if (!after.empty() && after.front() != ':') return false;
        host = host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    // The whole host must match, so a longer name that merely begins with "localhost" is refused.
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// ---- Component ----

void RemoteConfigScript::Reflect(engine::FieldVisitor& v) {
    v.field("m_DefaultConfig", m_DefaultConfig)
        .field("m_DocumentFile", m_DocumentFile)
        .field("m_DocumentUrl", m_DocumentUrl);
}

void RemoteConfigScript::Awake() {
    MyAwake();
}

void RemoteConfigScript::MyAwake() {
    // Awake calls this, and it is also registered by name, so it may be reached twice; the second
    // call must not start another read of the document.
    if (started_) return;
    started_ = true;
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // The store may answer after this component is gone. The reference then yields null and the
    // callback leaves without touching it.
    engine::Ref<RemoteConfigScript> self(this);
    DataManager::getInstance([self](DataManager* d) {
        RemoteConfigScript* s = self.get();
        if (!s) return;
        s->m_Data = d;
        s->readDesktopDocument();
    });
}

void RemoteConfigScript::readDesktopDocument() {
    std::string file = m_DocumentFile, url = m_DocumentUrl;
    bool asGiven = false;
    // The command-line document counts only when the scene data names neither a file nor a URL.
    if (file.empty() && url.empty() && !desktopDocument.empty()) {
        // An https address is sorted as a URL too, so it meets the loopback test and its log line
        // instead of being opened as a file.
        if (desktopDocument.rfind("http://", 0) == 0 || desktopDocument.rfind("https://", 0) == 0)
            url = desktopDocument;
        else
            file = desktopDocument;
        asGiven = true;
    }
    if (!file.empty()) {
        // A command-line path is used exactly as given; a scene path is taken from the data folder
        // unless it starts with a slash.
        const std::string path = asGiven || file.front() == '/' ? file : engine::Engine::Get().DataPath(file);
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            engine::Log::Errorf("{}cannot read the document file {}", kLog, path);
        } else {
            std::ostringstream text;
            text << in.rdbuf();
            CheckData(text.str());
        }
    }
    // Not an alternative to the file: when the scene gives both, the file is applied first and the
    // fetched document is applied over it later.
    if (!url.empty()) {
        if (!IsLoopbackUrl(url)) {
            engine::Log::Errorf("{}{} is not a loopback address; only a local document is read", kLog, url);
            return;
        }
        engine::HttpRequest request;
        request.url = url;
        request.timeoutSeconds = 5;
        fetch_ = engine::Http::Get(request);
    }
}

void RemoteConfigScript::Update() {
    if (!fetch_ || !fetch_->done()) return;
    // The response is copied before the call is released, and releasing it ensures that the result
    // is handled only once.
    const engine::HttpResponse response = fetch_->response();
    fetch_.reset();
    if (!response.ok || response.status != 200) {
        Utils::DebugLog("RemoteConfig -Fetch encountered an error.");
        engine::Log::Errorf("{}fetch failed ({}{})", kLog, response.status,
                            response.error.empty() ? "" : ", " + response.error);
        return;
    }
    Utils::DebugLog("RemoteConfig - Fetch completed successfully!");
    CheckData(response.body);
}

void RemoteConfigScript::OnDestroy() {
    // Only the current instance clears the pointer, so destroying another copy leaves it in place.
    if (_instance.get() == this) _instance = {};
}

REGISTER_COMPONENT(RemoteConfigScript) {
    t.method("MyAwake", &RemoteConfigScript::MyAwake);
}

}  // namespace rivertow
