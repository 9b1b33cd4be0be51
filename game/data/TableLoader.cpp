/*
 * Turns the JSON files of a tables folder into one GameTables and throws a ContentError at the
 * first fault. A TableFile parses a file, ExpectFields settles which fields a record has, the
 * typed Read helpers fetch them and the Expect helpers check their values. A Where travels along
 * with the data and grows with each nested row, so an error names its exact place. Some tables are
 * checked against earlier ones, which fixes the order in LoadGameTables: power rows limit the
 * maps, maps limit the battle ground, and shop lists set the number of skins.
 */
#include "game/data/TableLoader.h"

#include "game/data/ContentError.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <set>
#include <sstream>
#include <string_view>

namespace game {
namespace {

using nlohmann::json;

// Sizes scale bodies, colliders and the camera rig; beyond these they break the world, not the
// look (the shipped bodies grow to 3, the camera backs off to 16, pets stay under 1).
constexpr float kMaxBodySize = 10.f;
constexpr float kMaxCameraDistance = 100.f;
constexpr float kMaxPetSize = 2.f;

// Where a value sits, for error messages: "<file>: Exercise row 17".
class Where {
  public:
    explicit Where(std::string text) : text_(std::move(text)) {}

    Where Row(std::string_view array, std::size_t index) const {
        return Where(fmt::format("{}: {} row {}", text_, array, index));
    }
    Where Object(std::string_view field) const {
        return Where(fmt::format("{}: {}", text_, field));
    }

    // Both failure methods throw, so the code after a failed check can rely on the condition it
    // tested.
    [[noreturn]] void Fail(std::string_view problem) const {
        throw ContentError(fmt::format("{}: {}", text_, problem));
    }
    [[noreturn]] void FailField(std::string_view field, std::string_view problem) const {
        throw ContentError(fmt::format("{}: field \"{}\": {}", text_, field, problem));
    }

  private:
    std::string text_;
};

void ExpectObject(const json& value, const Where& where) {
    if (!value.is_object()) {
        where.Fail("expected an object");
    }
}

// Every field of a record is required and no other field is allowed, so a misspelt name is
// reported instead of being ignored.
void ExpectFields(const json& object, const Where& where,
                  std::initializer_list<const char*> names) {
    // Tested first because a non-object contains no field, and the loop below would report it as a
    // missing field instead.
    ExpectObject(object, where);
    // Missing names are looked for before unknown ones, so a row with "Enrgy" in place of "Energy"
    // is reported as missing "Energy".
    for (const char* name : names) {
        if (!object.contains(name)) {
            where.FailField(name, "missing");
        }
    }
    for (const auto& item : object.items()) {
        if (std::find(names.begin(), names.end(), std::string_view(item.key())) == names.end()) {
            where.Fail(fmt::format("unknown field \"{}\"", item.key()));
        }
    }
}

// Like the other readers below, it fetches the field with at(), so ExpectFields must have run on
// the object first; otherwise a missing field would raise the JSON library's own exception instead
// of a ContentError.
float ReadFloat(const json& object, const Where& where, const char* name) {
    const json& value = object.at(name);
    if (!value.is_number()) {
        where.FailField(name, "expected a number");
    }
    const double number = value.get<double>();
    // Checked while still a double, because converting a value beyond float's range is undefined.
    // 1e39 is a valid double but is refused here.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        where.FailField(name, "number out of range");
    }
    return static_cast<float>(number);
}

int ReadInt(const json& object, const Where& where, const char* name) {
    const json& value = object.at(name);
    // A number written with a fraction or an exponent is stored as floating point, so 2.0 is
    // refused even though its value is whole.
    if (!value.is_number_integer()) {
        where.FailField(name, "expected an integer");
    }
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own type. 3000000000 is measured against 2147483647 and refused before the
    // cast could change it.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <=
                                static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        where.FailField(name, "integer out of range");
    }
    return static_cast<int>(value.get<std::int64_t>());
}

std::string ReadString(const json& object, const Where& where, const char* name) {
    const json& value = object.at(name);
    if (!value.is_string()) {
        where.FailField(name, "expected a string");
    }
    std::string text = value.get<std::string>();
    // No text field read through here may be blank, so callers need no empty check of their own.
    if (text.empty()) {
        where.FailField(name, "must not be empty");
    }
    return text;
}

// Returns a reference into the parsed document, so the TableFile must stay alive while the rows
// are being read. `minRows` is only a lower limit; callers that need an exact count compare the
// size again.
const json& ReadArray(const json& object, const Where& where, const char* name,
                      std::size_t minRows) {
    const json& value = object.at(name);
    if (!value.is_array()) {
        where.FailField(name, "expected an array");
    }
    if (value.size() < minRows) {
        where.FailField(name, fmt::format("needs at least {} rows, got {}", minRows, value.size()));
    }
    return value;
}

// Accepts both letter cases: 'b' and 'B' give 11. Any other character gives -1, which the caller
// tests before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Colours are written "#rrggbb".
glm::vec3 ReadColor(const json& object, const Where& where, const char* name) {
    const json& value = object.at(name);
    // A value that is not a string becomes empty text here, so it fails the length test below with
    // the same message as a badly written colour.
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    if (text.size() != 7 || text[0] != '#') {
        where.FailField(name, "expected a colour \"#rrggbb\"");
    }
    glm::vec3 color(0.f);
    // The length test above keeps indexes 1 to 6 valid. Channel 1 reads characters 3 and 4: in
    // "#ff8000" these are "80", so 8 * 16 + 0 = 128 and the green value is 128 / 255, about 0.5.
    for (int channel = 0; channel < 3; ++channel) {
        const int high = HexDigit(text[1 + 2 * channel]);
        const int low = HexDigit(text[2 + 2 * channel]);
        if (high < 0 || low < 0) {
            where.FailField(name, "expected a colour \"#rrggbb\"");
        }
        color[channel] = static_cast<float>(high * 16 + low) / 255.f;
    }
    return color;
}

// Both limits are allowed values. The value and the limits share one type, so an int field takes
// int limits and a float field needs limits such as 0.f; a mix does not compile.
template <class T>
void ExpectBetween(T value, T lo, T hi, const Where& where, const char* name) {
    if (value < lo || value > hi) {
        where.FailField(name, fmt::format("must be between {} and {}, got {}", lo, hi, value));
    }
}

// The limit itself passes, so a price of 0 is accepted against a lower limit of 0.
template <class T>
void ExpectAtLeast(T value, T lo, const Where& where, const char* name) {
    if (value < lo) {
        where.FailField(name, fmt::format("must be at least {}, got {}", lo, value));
    }
}

template <class T>
void ExpectAtMost(T value, T hi, const Where& where, const char* name) {
    if (value > hi) {
        where.FailField(name, fmt::format("must be at most {}, got {}", hi, value));
    }
}

// Here 0 itself is refused, unlike ExpectAtLeast with a limit of 0. The negated test would also
// refuse a NaN, for which every ordered comparison is false.
void ExpectPositive(float value, const Where& where, const char* name) {
    if (!(value > 0.f)) {
        where.FailField(name, fmt::format("must be above 0, got {}", value));
    }
}

// The comparison is exact, including letter case. The allowed lists are the arrays declared beside
// the data types, so a new shape, pattern or eye drawing has to be added there before a table may
// use it.
template <std::size_t N>
void ExpectOneOf(const std::string& value, const std::array<std::string_view, N>& allowed,
                 const Where& where, const char* name) {
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
        where.FailField(name, fmt::format("unknown value \"{}\"", value));
    }
}

// "[json.exception.parse_error.101] parse error at ..." -> "parse error at ...".
std::string_view WithoutLibraryPrefix(std::string_view text) {
    const auto end = text.find("] ");
    // The result is a view into the caller's text and must be used while that text lives; the
    // exception handler below formats it before the error goes away. Text without the expected
    // prefix is returned whole.
    return text.starts_with("[json.exception") && end != text.npos ? text.substr(end + 2) : text;
}

// One parsed table file. The constructor either finishes with an object as the root or throws, so
// readers can go straight to the fields. It owns the document that the references returned by
// ReadArray point into.
class TableFile {
  public:
    TableFile(const std::string& dir, const char* fileName)
        : path_(dir + "/" + fileName), where_(path_) {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A file that cannot be opened has already set the stream's failure state. An empty file
        // does not: copying nothing marks `text` as failed, not `in`, so it goes on to the parser
        // and is reported as invalid JSON.
        if (!in) {
            where_.Fail("cannot be read");
        }
        try {
            root_ = json::parse(text.str());
        } catch (const json::exception& error) {
            // Also a number beyond a double's range, which the parser reports as out of range.
            where_.Fail(fmt::format("not valid JSON: {}", WithoutLibraryPrefix(error.what())));
        }
        // Valid JSON can still have a list or a bare number as its root; that is refused here,
        // before any field is looked up.
        ExpectObject(root_, where_);
    }

    const json& root() const { return root_; }
    const Where& where() const { return where_; }

  private:
    // Declared before where_, which is built from it: members are initialised in declaration
    // order, whatever the initialiser list says.
    std::string path_;
    Where where_;
    json root_;
};

// Reads the power levels. At least one row is required, because the lookups clamp to the last row
// and the map limits are derived from the row count.
std::vector<DataUpgrade> ReadPowerTable(const std::string& dir) {
    const TableFile file(dir, "power.json");
    ExpectFields(file.root(), file.where(), {"Exercise"});
    const json& rows = ReadArray(file.root(), file.where(), "Exercise", 1);
    std::vector<DataUpgrade> table;
    table.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Where where = file.where().Row("Exercise", i);
        const json& row = rows[i];
        ExpectFields(row, where, {"Power", "Energy", "Size", "IdBody", "DistanceCam"});
        DataUpgrade upgrade;
        upgrade.Power = ReadFloat(row, where, "Power");
        // Body model and size lookups meet on the same row only when row i holds power i + 1.
        if (upgrade.Power != static_cast<float>(i + 1)) {
            where.FailField(
                "Power", fmt::format("must be {} (row index + 1), got {}", i + 1, upgrade.Power));
        }
        upgrade.Energy = ReadFloat(row, where, "Energy");
        ExpectPositive(upgrade.Energy, where, "Energy");
        upgrade.Size = ReadFloat(row, where, "Size");
        ExpectPositive(upgrade.Size, where, "Size");
        ExpectAtMost(upgrade.Size, kMaxBodySize, where, "Size");
        upgrade.IdBody = ReadInt(row, where, "IdBody");
        ExpectBetween(upgrade.IdBody, 0, kBodyModelCount - 1, where, "IdBody");
        // Body models may repeat or rise from row to row but not fall: 0, 0, 1, 3 passes, while 0,
        // 2, 1 fails at row 2. The first row has no predecessor, hence the empty test.
        if (!table.empty() && upgrade.IdBody < table.back().IdBody) {
            where.FailField("IdBody",
                            fmt::format("must not fall below the previous row's {}, got {}",
                                        table.back().IdBody, upgrade.IdBody));
        }
        upgrade.DistanceCam = ReadFloat(row, where, "DistanceCam");
        ExpectPositive(upgrade.DistanceCam, where, "DistanceCam");
        ExpectAtMost(upgrade.DistanceCam, kMaxCameraDistance, where, "DistanceCam");
        table.push_back(upgrade);
    }
    return table;
}

// Reads the maps in unlock order. `powerRows` is the size of the power table already loaded, which
// is at least 1.
std::vector<UnlockMap> ReadMaps(const std::string& dir, std::size_t powerRows) {
    const TableFile file(dir, "maps.json");
    ExpectFields(file.root(), file.where(), {"dataMap"});
    const json& rows = ReadArray(file.root(), file.where(), "dataMap", 1);
    std::vector<UnlockMap> maps;
    std::set<std::string> names;
    // Levels are row indexes, so a power table of 50 rows allows requirements up to 49.
    const int lastLevel = static_cast<int>(powerRows) - 1;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const Where where = file.where().Row("dataMap", k);
        const json& row = rows[k];
        ExpectFields(row, where, {"levelpowerNeed", "mapUnlock"});
        UnlockMap map;
        map.levelpowerNeed = ReadInt(row, where, "levelpowerNeed");
        // Requirements may stay equal or rise: 0, 5, 5, 12 passes and 0, 5, 3 fails at row 2. With
        // a single power row lastLevel is 0, so any second map is refused, since its requirement
        // would have to be at least 1.
        if (k == 0) {
            // The first map is open from the start.
            ExpectBetween(map.levelpowerNeed, 0, 0, where, "levelpowerNeed");
        } else {
            // Above 0 so the map bar never divides by zero; within the table so it can be met.
            ExpectBetween(map.levelpowerNeed, std::max(1, maps.back().levelpowerNeed), lastLevel,
                          where, "levelpowerNeed");
        }
        map.mapUnlock = ReadString(row, where, "mapUnlock");
        // insert reports false when the name is already in the set, so one call both checks for a
        // duplicate and records the name.
        if (!names.insert(map.mapUnlock).second) {
            where.FailField("mapUnlock", fmt::format("\"{}\" is used twice", map.mapUnlock));
        }
        maps.push_back(std::move(map));
    }
    return maps;
}

std::vector<DataIO> ReadBattleGround(const std::string& dir, std::size_t mapCount) {
    const TableFile file(dir, "battleground.json");
    ExpectFields(file.root(), file.where(), {"IO"});
    // The list may be empty, but the field itself must be present.
    const json& rows = ReadArray(file.root(), file.where(), "IO", 0);
    std::vector<DataIO> table;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Where where = file.where().Row("IO", i);
        const json& row = rows[i];
        ExpectFields(row, where, {"IdMap", "EnemyPower", "Energy"});
        DataIO io;
        io.IdMap = ReadInt(row, where, "IdMap");
        // Map ids count from 1 here, while dataMap is indexed from 0: with 4 maps the valid ids
        // are 1 to 4.
        ExpectBetween(io.IdMap, 1, static_cast<int>(mapCount), where, "IdMap");
        io.EnemyPower = ReadFloat(row, where, "EnemyPower");
        ExpectAtLeast(io.EnemyPower, 1.f, where, "EnemyPower");
        io.Energy = ReadFloat(row, where, "Energy");
        ExpectAtLeast(io.Energy, 0.f, where, "Energy");
        table.push_back(io);
    }
    return table;
}

FakeName ReadNames(const std::string& dir) {
    const TableFile file(dir, "names.json");
    ExpectFields(file.root(), file.where(), {"fakeName"});
    // Names are drawn from [0, count - 1), which needs at least one row.
    const json& rows = ReadArray(file.root(), file.where(), "fakeName", 1);
    FakeName names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Where where = file.where().Row("fakeName", i);
        const json& row = rows[i];
        ExpectFields(row, where, {"Country", "Name"});
        dataFakeName entry;
        entry.Country = ReadString(row, where, "Country");
        // Tests the form alone, not whether the code is assigned to a country: "ZZ" passes, while
        // "us" and "USA" are refused. The length is tested first, so the letter scan covers
        // exactly two characters.
        const bool isCode =
            entry.Country.size() == 2 && std::all_of(entry.Country.begin(), entry.Country.end(),
                                                     [](char c) { return c >= 'A' && c <= 'Z'; });
        if (!isCode) {
            where.FailField("Country", fmt::format("expected a two-letter upper-case country "
                                                   "code, got \"{}\"",
                                                   entry.Country));
        }
        entry.Name = ReadString(row, where, "Name");
        names.fakeName.push_back(std::move(entry));
    }
    return names;
}

// Reads one slot's offers from the already opened shop file. The position in the list becomes the
// skin id, so reordering rows changes which skin an id means.
std::vector<ItemSkinUI> ReadShopList(const TableFile& file, const char* listName, TypeSkin type) {
    // Rivals wear skins drawn below (body model count - 1), so every slot needs that many.
    const json& rows = ReadArray(file.root(), file.where(), listName, kBodyModelCount - 1);
    std::vector<ItemSkinUI> items;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Where where = file.where().Row(listName, i);
        const json& row = rows[i];
        ExpectFields(row, where, {"icon", "typeSkin", "price"});
        ItemSkinUI item;
        item.icon = ReadString(row, where, "icon");
        const std::string typeName = ReadString(row, where, "typeSkin");
        // The list being read already decides the slot; the row has to name the same one, so an
        // offer placed in another slot's list is reported instead of being sold as the wrong kind.
        if (TypeSkinFromName(typeName) != type) {
            where.FailField("typeSkin", fmt::format("must be \"{}\" in {}, got \"{}\"",
                                                    TypeSkinName(type), listName, typeName));
        }
        item.typeSkin = type;
        item.price = ReadInt(row, where, "price");
        // Zero is allowed because it marks a skin had for an advert.
        ExpectAtLeast(item.price, 0, where, "price");
        items.push_back(std::move(item));
    }
    return items;
}

// The three lists may differ in length. Their sizes later set how many pieces each body model must
// have in the matching slot.
ListSkinUI ReadShop(const std::string& dir) {
    const TableFile file(dir, "shop.json");
    ExpectFields(file.root(), file.where(), {"SkinTop", "SkinBot", "SkinHair"});
    ListSkinUI shop;
    shop.SkinTop = ReadShopList(file, "SkinTop", TypeSkin::Top);
    shop.SkinBot = ReadShopList(file, "SkinBot", TypeSkin::Bot);
    shop.SkinHair = ReadShopList(file, "SkinHair", TypeSkin::Hair);
    return shop;
}

// Reads one clothing piece. The slot decides which shapes are valid: "tee" passes for Top but is
// refused for Hair, while patterns are shared by the three slots.
SkinPiece ReadPiece(const json& row, const Where& where, TypeSkin type) {
    ExpectFields(row, where, {"id", "shape", "pattern", "bones", "colorMain", "colorTrim", "fit"});
    SkinPiece piece;
    piece.id = ReadString(row, where, "id");
    piece.shape = ReadString(row, where, "shape");
    const auto shapes = SkinShapes(type);
    if (std::find(shapes.begin(), shapes.end(), piece.shape) == shapes.end()) {
        where.FailField("shape",
                        fmt::format("unknown {} shape \"{}\"", TypeSkinName(type), piece.shape));
    }
    piece.pattern = ReadString(row, where, "pattern");
    ExpectOneOf(piece.pattern, kSkinPatterns, where, "pattern");
    // At least one bone is needed, because the first is the one the piece hangs from. The file's
    // order is kept for that reason, so the bones must not be sorted.
    const json& bones = ReadArray(row, where, "bones", 1);
    for (std::size_t b = 0; b < bones.size(); ++b) {
        const Where boneWhere = where.Row("bones", b);
        if (!bones[b].is_string()) {
            boneWhere.Fail("expected a string");
        }
        std::string bone = bones[b].get<std::string>();
        if (std::find(kBodyBones.begin(), kBodyBones.end(), bone) == kBodyBones.end()) {
            boneWhere.Fail(fmt::format("unknown bone \"{}\"", bone));
        }
        // A plain scan is enough: names must be known and unique, so a piece can hold at most the
        // 17 body bones.
        if (std::find(piece.bones.begin(), piece.bones.end(), bone) != piece.bones.end()) {
            boneWhere.Fail(fmt::format("bone \"{}\" is listed twice", bone));
        }
        piece.bones.push_back(std::move(bone));
    }
    piece.colorMain = ReadColor(row, where, "colorMain");
    piece.colorTrim = ReadColor(row, where, "colorTrim");
    piece.fit = ReadFloat(row, where, "fit");
    ExpectBetween(piece.fit, 0.f, 1.f, where, "fit");
    return piece;
}

// Reads one slot's pieces for the body models, where the row index is the model id and the
// position in objPrefabs is the skin id. `ids` is passed in by reference and gains the ids read
// here.
std::vector<DataSkin> ReadSkinTable(const TableFile& file, const char* tableName, TypeSkin type,
                                    std::size_t shopCount, std::set<std::string>& ids) {
    const json& rows = ReadArray(file.root(), file.where(), tableName, kBodyModelCount);
    // ReadArray has refused too few rows; this refuses too many. Together they require exactly
    // kBodyModelCount, so IdBody, limited to 0 to 4 by the power table, always finds its row.
    if (rows.size() != static_cast<std::size_t>(kBodyModelCount)) {
        file.where().FailField(tableName, fmt::format("needs one row per body model ({}), got {}",
                                                      kBodyModelCount, rows.size()));
    }
    std::vector<DataSkin> table;
    for (std::size_t model = 0; model < rows.size(); ++model) {
        const Where where = file.where().Row(tableName, model);
        const json& row = rows[model];
        ExpectFields(row, where, {"objPrefabs", "icon"});
        // The worn skin id is kept when the body changes model, so every model has every skin.
        const json& pieces = ReadArray(row, where, "objPrefabs", shopCount);
        // Again an exact count: with 8 shop skins, 7 pieces fail in ReadArray and 9 fail here.
        if (pieces.size() != shopCount) {
            where.FailField("objPrefabs", fmt::format("needs one piece per shop skin ({}), got {}",
                                                      shopCount, pieces.size()));
        }
        const json& icons = ReadArray(row, where, "icon", pieces.size());
        if (icons.size() != pieces.size()) {
            where.FailField("icon", fmt::format("needs one icon per piece ({}), got {}",
                                                pieces.size(), icons.size()));
        }
        DataSkin skin;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const Where pieceWhere = where.Row("objPrefabs", k);
            SkinPiece piece = ReadPiece(pieces[k], pieceWhere, type);
            // The set spans the whole skins file, so an id may not return in another body model or
            // another slot either.
            if (!ids.insert(piece.id).second) {
                pieceWhere.FailField("id", fmt::format("\"{}\" is used twice", piece.id));
            }
            skin.objPrefabs.push_back(std::move(piece));
            // Checked by hand because the icons are bare list items, not named fields that
            // ReadString could fetch. The index is valid since both lists were found equally long.
            if (!icons[k].is_string() || icons[k].get<std::string>().empty()) {
                where.Row("icon", k).Fail("expected a non-empty string");
            }
            skin.icon.push_back(icons[k].get<std::string>());
        }
        table.push_back(std::move(skin));
    }
    return table;
}

// Fills the three clothing tables in place. Each is paired with the shop list of its slot:
// dataBody goes with Top and dataLeg with Bot, the same pairing GameTables::SkinTable uses.
void ReadSkins(const std::string& dir, const ListSkinUI& shop, GameTables& tables) {
    const TableFile file(dir, "skins.json");
    ExpectFields(file.root(), file.where(), {"dataHair", "dataBody", "dataLeg"});
    // One set for the three calls below; a set per call would let two slots share an id.
    std::set<std::string> ids;
    tables.dataHair = ReadSkinTable(file, "dataHair", TypeSkin::Hair, shop.SkinHair.size(), ids);
    tables.dataBody = ReadSkinTable(file, "dataBody", TypeSkin::Top, shop.SkinTop.size(), ids);
    tables.dataLeg = ReadSkinTable(file, "dataLeg", TypeSkin::Bot, shop.SkinBot.size(), ids);
}

// Reads the pets. An empty list is accepted, so code that uses dataPet cannot count on a first
// entry.
std::vector<ItemPet> ReadPets(const std::string& dir) {
    const TableFile file(dir, "pets.json");
    ExpectFields(file.root(), file.where(), {"dataPet"});
    const json& rows = ReadArray(file.root(), file.where(), "dataPet", 0);
    std::vector<ItemPet> pets;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Where where = file.where().Row("dataPet", i);
        const json& row = rows[i];
        ExpectFields(row, where, {"icon", "objPrefabs", "enrergy", "price"});
        ItemPet pet;
        pet.icon = ReadString(row, where, "icon");
        const Where modelWhere = where.Object("objPrefabs");
        // ExpectFields on the row has proved that the field exists, not that it is an object; the
        // call on the next line checks that before any model field is read.
        const json& model = row.at("objPrefabs");
        ExpectFields(model, modelWhere, {"shape", "colorMain", "colorAccent", "size"});
        pet.objPrefabs.shape = ReadString(model, modelWhere, "shape");
        ExpectOneOf(pet.objPrefabs.shape, kPetShapes, modelWhere, "shape");
        pet.objPrefabs.colorMain = ReadColor(model, modelWhere, "colorMain");
        pet.objPrefabs.colorAccent = ReadColor(model, modelWhere, "colorAccent");
        pet.objPrefabs.size = ReadFloat(model, modelWhere, "size");
        ExpectPositive(pet.objPrefabs.size, modelWhere, "size");
        ExpectAtMost(pet.objPrefabs.size, kMaxPetSize, modelWhere, "size");
        pet.enrergy = ReadFloat(row, where, "enrergy");
        ExpectAtLeast(pet.enrergy, 0.f, where, "enrergy");
        pet.price = ReadInt(row, where, "price");
        ExpectAtLeast(pet.price, 0, where, "price");
        pets.push_back(std::move(pet));
    }
    return pets;
}

// Reads the face materials. The minimum covers ids 0 to 8, which the game sets by number; further
// rows are allowed as long as their ids continue the count, so row 9 must have id 9.
std::vector<FaceMaterial> ReadFaces(const std::string& dir) {
    const TableFile file(dir, "emoji.json");
    ExpectFields(file.root(), file.where(), {"dataEmoji"});
    const json& rows = ReadArray(file.root(), file.where(), "dataEmoji", kFaceRequiredCount);
    std::vector<FaceMaterial> faces;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Where where = file.where().Row("dataEmoji", i);
        const json& row = rows[i];
        ExpectFields(row, where,
                     {"id", "name", "eyes", "browTilt", "mouthCurve", "mouthOpen", "blush", "sweat",
                      "tears", "colorEyes", "colorMouth"});
        FaceMaterial face;
        face.id = ReadInt(row, where, "id");
        // Ids carry fixed meanings, so a row out of place would show the wrong face.
        if (face.id != static_cast<int>(i)) {
            where.FailField("id", fmt::format("must equal the row index {}, got {}", i, face.id));
        }
        face.name = ReadString(row, where, "name");
        face.eyes = ReadString(row, where, "eyes");
        ExpectOneOf(face.eyes, kFaceEyes, where, "eyes");
        // Tilt and curve are signed, with 0 as the middle, while the opening and the effect
        // strengths below run from 0 to 1. Values outside are refused, not clamped.
        face.browTilt = ReadFloat(row, where, "browTilt");
        ExpectBetween(face.browTilt, -1.f, 1.f, where, "browTilt");
        face.mouthCurve = ReadFloat(row, where, "mouthCurve");
        ExpectBetween(face.mouthCurve, -1.f, 1.f, where, "mouthCurve");
        face.mouthOpen = ReadFloat(row, where, "mouthOpen");
        ExpectBetween(face.mouthOpen, 0.f, 1.f, where, "mouthOpen");
        face.blush = ReadFloat(row, where, "blush");
        ExpectBetween(face.blush, 0.f, 1.f, where, "blush");
        face.sweat = ReadFloat(row, where, "sweat");
        ExpectBetween(face.sweat, 0.f, 1.f, where, "sweat");
        face.tears = ReadFloat(row, where, "tears");
        ExpectBetween(face.tears, 0.f, 1.f, where, "tears");
        face.colorEyes = ReadColor(row, where, "colorEyes");
        face.colorMouth = ReadColor(row, where, "colorMouth");
        faces.push_back(std::move(face));
    }
    return faces;
}

}  // namespace

// Builds the tables in a local object, so a fault in any file throws before the caller receives
// anything; there is no partly loaded result.
GameTables LoadGameTables(const std::string& tablesDir) {
    GameTables tables;
    tables.dataGame.Exercise = ReadPowerTable(tablesDir);
    // Needs the power table's row count, so this call must stay after the one above. Moved
    // earlier, the size would be 0 and the map limits meaningless.
    tables.dataMap = ReadMaps(tablesDir, tables.dataGame.Exercise.size());
    tables.dataGame.IO = ReadBattleGround(tablesDir, tables.dataMap.size());
    tables.fakeName = ReadNames(tablesDir);
    tables.dataSkinUI = ReadShop(tablesDir);
    // The shop passed in is a member of the same object being filled. That works because ReadSkins
    // writes the hair, body and leg tables and leaves dataSkinUI alone.
    ReadSkins(tablesDir, tables.dataSkinUI, tables);
    tables.dataPet = ReadPets(tablesDir);
    tables.dataEmoji = ReadFaces(tablesDir);
    return tables;
}

}  // namespace game
