#include "settings/settings_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "platform/files/ini_file.h"

namespace torvenik {
namespace {

constexpr std::string_view kMapSection = "MapURL";
constexpr std::string_view kMapIndexKey = "Index";
constexpr std::string_view kMapValueKey = "Value";

constexpr SettingKey Speed(std::string_view key, int default_value, int* (*field)(Settings&)) {
    return {.section = "Speed",
            .key = key,
            .type = SettingType::Integer,
            .default_value = default_value,
            .reader = SettingReader::MainWindow,
            .integer = field};
}

// In write order; a new file gets its sections in this order: the options, the speeds,
// the map.
constexpr auto kKeys = [] {
    std::array<SettingKey, kOptionItems.size() + 6> keys{};  // + four speeds, two map entries
    size_t n = 0;
    for (const OptionItem& item : kOptionItems) {
        keys[n++] = {.section = item.section,
                     .key = item.key,
                     .type = SettingType::Flag,
                     .default_value = kDefaultOptions.*item.field ? 1 : 0,
                     .reader = SettingReader::MainWindow,
                     .option = item.field};
    }
    keys[n++] = Speed("0", kDefaultSpeeds[0], [](Settings& s) { return &s.speeds[0]; });
    keys[n++] = Speed("1", kDefaultSpeeds[1], [](Settings& s) { return &s.speeds[1]; });
    keys[n++] = Speed("2", kDefaultSpeeds[2], [](Settings& s) { return &s.speeds[2]; });
    keys[n++] = Speed("3", kDefaultSpeeds[3], [](Settings& s) { return &s.speeds[3]; });
    keys[n++] = {.section = kMapSection,
                 .key = kMapIndexKey,
                 .type = SettingType::Integer,
                 .default_value = kMapOwn,  // a Value without an Index: "set by myself"
                 .reader = SettingReader::Dialog,
                 .integer = [](Settings& s) { return &s.map_index; }};
    keys[n++] = {.section = kMapSection,
                 .key = kMapValueKey,
                 .type = SettingType::String,
                 .reader = SettingReader::Dialog,
                 .text = [](Settings& s) { return &s.map_value; }};
    return keys;
}();

const SettingKey& KeyOf(std::string_view section, std::string_view key) {
    return *std::find_if(kKeys.begin(), kKeys.end(),
                         [&](const SettingKey& k) { return k.section == section && k.key == key; });
}

// Reads one entry into its field, with the entry's default.
void ReadEntry(const IniFile& ini, const SettingKey& k, Settings& s) {
    switch (k.type) {
        case SettingType::Flag:
            s.options.*k.option = ini.ReadBool(k.section, k.key, k.default_value != 0);
            break;
        case SettingType::Integer:
            *k.integer(s) = ini.ReadInteger(k.section, k.key, k.default_value);
            break;
        case SettingType::String:
            *k.text(s) = ini.ReadString(k.section, k.key, "");
            break;
    }
}

// Why a settings file that is there cannot be used; empty when it can (or is missing).
std::string Refusal(ReadStatus status) {
    switch (status) {
        case ReadStatus::kTooLarge:
            return "is larger than " + std::to_string(kMaxSettingsFileBytes / 1024) + " KB";
        case ReadStatus::kNotAFile:
            return "is not a regular file";
        case ReadStatus::kCannotOpen:
            return "cannot be read";
        case ReadStatus::kRead:
        case ReadStatus::kMissing:
            break;
    }
    return {};
}

}  // namespace

int MapChoiceIndex(int index) {
    return std::clamp(index, kMapNone, kMapOwn);
}

std::span<const SettingKey> SettingKeys() {
    return kKeys;
}

std::filesystem::path SettingsFilePath(const std::filesystem::path& data_folder) {
    return data_folder / kSettingsFileName;
}

void ReadMainWindowSettings(const std::filesystem::path& data_folder, Settings& settings) {
    const IniFile ini(SettingsFilePath(data_folder).string(), kMaxSettingsFileBytes);
    if (const std::string why = Refusal(ini.LoadStatus()); !why.empty()) {
        std::fprintf(stderr,
                     "torvenik: the settings file %s %s; the built-in settings are used and "
                     "the file is left as it is\n",
                     ini.Path().c_str(), why.c_str());
        return;
    }
    if (ini.LoadStatus() != ReadStatus::kRead) return;
    for (const SettingKey& k : kKeys)
        if (k.reader == SettingReader::MainWindow) ReadEntry(ini, k, settings);
}

void ReadDialogSettings(const std::filesystem::path& data_folder, Settings& settings) {
    const IniFile ini(SettingsFilePath(data_folder).string(), kMaxSettingsFileBytes);
    if (ini.LoadStatus() != ReadStatus::kRead) return;
    if (!ini.ValueExists(kMapSection, kMapValueKey)) return;
    ReadEntry(ini, KeyOf(kMapSection, kMapIndexKey), settings);
    settings.map_index = MapChoiceIndex(settings.map_index);
    ReadEntry(ini, KeyOf(kMapSection, kMapValueKey), settings);
    settings.map_value_present = true;
}

bool WriteSettings(const std::filesystem::path& data_folder, const Settings& settings) {
    std::error_code ec;
    if (!std::filesystem::is_directory(data_folder, ec))
        std::filesystem::create_directories(data_folder, ec);  // a failure shows at Save
    IniFile ini(SettingsFilePath(data_folder).string(), kMaxSettingsFileBytes);
    if (const std::string why = Refusal(ini.LoadStatus()); !why.empty()) {
        // Written over, the refused file would be lost with whatever the user keeps there.
        std::fprintf(stderr, "torvenik: the settings are not written: the file %s %s\n",
                     ini.Path().c_str(), why.c_str());
        return false;
    }
    Settings s = settings;  // the accessors hand out writable fields
    for (const SettingKey& k : kKeys) {
        if (s.keep_stored_map && k.section == kMapSection) continue;
        switch (k.type) {
            case SettingType::Flag:
                ini.WriteBool(k.section, k.key, s.options.*k.option);
                break;
            case SettingType::Integer:
                ini.WriteInteger(k.section, k.key, *k.integer(s));
                break;
            case SettingType::String:
                ini.WriteString(k.section, k.key, *k.text(s));
                break;
        }
    }
    // What the next start reads must take no more than the reader's limit, or the user's
    // options and speeds would be refused with the whole file: entries the program does
    // not use give way first, the file's oldest lines first.
    const auto owns = [](std::string_view section, std::string_view key) {
        return std::any_of(std::begin(kKeys), std::end(kKeys), [&](const SettingKey& k) {
            return SameIniName(k.section, section) && (key.empty() || SameIniName(k.key, key));
        });
    };
    const std::optional<std::size_t> dropped = ini.DropUnownedToFit(kMaxSettingsFileBytes, owns);
    if (!dropped) {
        std::fprintf(stderr,
                     "torvenik: the settings are not written: the file %s would be larger than "
                     "%zu KB, which the next start could not read\n",
                     ini.Path().c_str(), kMaxSettingsFileBytes / 1024);
        return false;
    }
    if (*dropped > 0) {
        std::fprintf(stderr,
                     "torvenik: %zu lines the program does not use were dropped from %s to keep "
                     "it within %zu KB\n",
                     *dropped, ini.Path().c_str(), kMaxSettingsFileBytes / 1024);
    }
    if (ini.Save()) return true;
    // The program carries on (the settings stay as they are on disk); the user's terminal
    // or session log still learns why they did not change.
    std::fprintf(stderr, "torvenik: the settings could not be written to %s\n", ini.Path().c_str());
    return false;
}

}  // namespace torvenik
