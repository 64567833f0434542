// What the game tells the ad network about one load: test devices, keywords, audience hints and
// free-form extras. A request is a plain value, built once with AdRequest::Builder and copied
// into every load that uses it, so providers and tests can read back exactly what was sent.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sv {

enum class AdGender { Unknown, Male, Female };

struct AdBirthday {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  bool operator==(const AdBirthday&) const = default;
};

class AdRequestBuilder;

class AdRequest {
 public:
  using Extra = std::pair<std::string, std::string>;

  // Builds requests step by step: AdRequest::Builder().addKeyword("game").build().
  using Builder = AdRequestBuilder;

  // In the order they were added.
  const std::vector<std::string>& testDevices() const { return m_testDevices; }
  const std::vector<std::string>& keywords() const { return m_keywords; }
  const std::vector<Extra>& extras() const { return m_extras; }
  // Empty when the builder never set them.
  std::optional<AdGender> gender() const { return m_gender; }
  std::optional<AdBirthday> birthday() const { return m_birthday; }
  std::optional<bool> childDirected() const { return m_childDirected; }
  // The value of an extra, or nothing when the key was never added.
  std::optional<std::string> extra(const std::string& key) const;

  bool operator==(const AdRequest&) const = default;

 private:
  friend class AdRequestBuilder;

  std::vector<std::string> m_testDevices;
  std::vector<std::string> m_keywords;
  std::vector<Extra> m_extras;
  std::optional<AdGender> m_gender;
  std::optional<AdBirthday> m_birthday;
  std::optional<bool> m_childDirected;
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& addTestDevice(std::string deviceId);
  AdRequestBuilder& addKeyword(std::string keyword);
  AdRequestBuilder& setGender(AdGender gender);
  AdRequestBuilder& setBirthday(int year, int month, int day);
  // Whether the ads must be treated as directed at children (the network's own rules for that).
  AdRequestBuilder& setChildDirected(bool childDirected);
  // A key given twice keeps its first place and takes the later value, as a dictionary would.
  AdRequestBuilder& addExtra(std::string key, std::string value);
  AdRequest build() const { return m_request; }

 private:
  AdRequest m_request;
};

}  // namespace sv
