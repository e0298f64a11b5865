#pragma once
// RemoteConfigScript: applies a remote-configuration document (the JSON form of FbRemoteConfig)
// to the game data in memory: offer terms, the power station's stage prices and rewards, cargo
// craft prices, the advert order of the gold-for-adverts entries and the port's advert limits.
//
// A document is checked whole before anything changes. A document that does not parse, or one
// whose members have the wrong types or enumeration values outside their range, is rejected
// with a log line and changes nothing. An entry whose values cannot be right (negative prices
// or rewards, an id that matches nothing, a sequence shorter than its entry's reward count, a
// box index outside the box list) is rejected alone with a log line; the rest still applies.
// The port limits are written only when the document gives them and they are not negative.
// Nothing is saved: the store keeps the patched designer values in memory.
//
// Where the document comes from: nothing fetches one on a device. On the desktop a document
// file (`m_DocumentFile`, relative to the data folder or absolute) or a loopback URL
// (`m_DocumentUrl`, http://127.0.0.1, localhost or [::1] only) may be given in the scene data;
// both are empty by default. Either is read once the data store has loaded.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/DM_offer.h"
#include "core/records/DM_stantion.h"
#include "platform/Platform.h"

namespace engine {
class HttpCall;
}

namespace rivertow {

class DataManager;

struct StageRemoteConfig {
    int ID = 0;
    std::vector<DM_stantion::Level::Price> Price;
    DM_stantion::Level::Reward Rewards;
    std::vector<DM_stantion::Level::AdsReward> AdsRewards;
    void Reflect(engine::FieldVisitor& v);
};

struct CargoRemoteConfig {
    int ID = 0;
    int CraftPrice = 0;
    void Reflect(engine::FieldVisitor& v);
};

struct AdsSequence {
    std::string ID;  // the decimal text of a DM_AdsGold::ID
    std::vector<AdsVideoType> Sequence;
    void Reflect(engine::FieldVisitor& v);
};

// A record of the same family that no document member uses.
struct AdsSequenceRemoteConfig {
    std::vector<AdsSequence> GoldBoxes;
    void Reflect(engine::FieldVisitor& v);
};

struct FbRemoteConfig {
    std::vector<OfferRemoteConfig> Offers;
    std::vector<StageRemoteConfig> Stages;
    std::vector<CargoRemoteConfig> Cargos;
    std::vector<AdsSequence> BoxShop;
    // Absent in a document: the limits stay as they are.
    std::optional<int> PortEnergyAdsCount;
    std::optional<int> PortFuelAdsCount;
    void Reflect(engine::FieldVisitor& v);
};

class RemoteConfigScript : public engine::Component {
  public:
    static RemoteConfigScript* Instance() { return _instance.get(); }

    FbRemoteConfig m_DefaultConfig;
    engine::Ref<DataManager> m_Data;
    std::string m_DocumentFile;
    std::string m_DocumentUrl;
    // A document named on the command line (a file path as given, or a loopback URL); read
    // when the scene names none.
    inline static std::string desktopDocument;

    // The outcome of one document, for the log and for tests.
    struct Report {
        bool accepted = false;              // parsed and well typed: the entries were looked at
        int applied = 0;                    // entries (and port limits) written
        std::vector<std::string> rejected;  // one line per rejected entry or document
    };

    // Start-up: becomes the instance, kept across scene changes; then reads the desktop
    // document, if one is given, once the data store has loaded.
    void MyAwake();
    // Applies a document text to m_Data (nothing without a store).
    Report CheckData(const std::string& _data);
    // The default-values table for a remote service: "remote_config" -> m_DefaultConfig's JSON.
    std::map<std::string, std::string> SetDefaultData();
    std::string GetDataJson(const std::string& _key) const { return {}; }
    void InitFB() {}

    // Parses and type-checks a document; nullopt (and `error`) when it cannot be used.
    static std::optional<FbRemoteConfig> Parse(const std::string& text, std::string& error);
    // Checks every entry against `data` and writes the good ones.
    static Report Apply(const FbRemoteConfig& config, DataManager& data);
    // True for an http URL whose host is the loopback address.
    static bool IsLoopbackUrl(const std::string& url);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void readDesktopDocument();
    inline static engine::Ref<RemoteConfigScript> _instance;
    std::shared_ptr<engine::HttpCall> fetch_;
    bool started_ = false;
};

}  // namespace rivertow
