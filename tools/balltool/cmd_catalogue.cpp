// ball-tool catalogue FILE: reads a level piece file like the game does and
// prints the catalogue as JSON. A format error prints only the message (on
// standard error) and exits 1.
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "Commands.hpp"
#include "course/catalogue.hpp"
#include "platform/Resources.hpp"
#include "platform/ShortestDecimal.hpp"

namespace {

// Keys keep the order they are written in.
using json = nlohmann::ordered_json;

// Widened directly to double, 0.1f would print as 0.10000000149011612, so coordinates and part
// lengths pass through here first.
double clean(float f) { return platform::shortestDecimal(f); }

json vec(platform::Vec2 v) { return json::array({clean(v.x), clean(v.y)}); }

// The three block types share one name; the collectionType number in partJson still tells them
// apart. Values not listed fall through to "unknown".
const char* kindName(course::collectionType t) {
    switch (t) {
        case course::blocks_A:
        case course::blocks_B:
        case course::blocks_C:
            return "block";
        case course::airBlocks:
            return "airBlock";
        case course::airCubes:
            return "airCube";
        case course::spikess:
            return "spikes";
        case course::monsters:
            return "monster";
        case course::items:
            return "item";
        case course::coinCols:
            return "coinCol";
        case course::cannons:
            return "cannon";
        case course::awards:
            return "award";
    }
    return "unknown";
}

// Writes the fields shared by all parts, then those of the concrete type. dynamic_cast gives null
// for a part of another type, so the first match adds its fields and a part that matches none
// keeps just the shared ones.
json partJson(const course::abstractPart& p) {
    json j = {{"kind", kindName(p.collectionType)},
              {"collectionType", static_cast<int>(p.collectionType)},
              {"pos", vec(p.pos)},
              {"alwaysShow", p.alwaysShow},
              {"halfLength", clean(p.halfLength)}};
    if (auto* a = dynamic_cast<const course::airBlockPart*>(&p)) {
        j["length"] = clean(a->length);
        j["doesFall"] = a->doesFall;
    } else if (auto* s = dynamic_cast<const course::spikesPart*>(&p)) {
        j["length"] = clean(s->length);
        j["side"] = s->side;
    } else if (auto* m = dynamic_cast<const course::monsterPart*>(&p)) {
        // Set to an array before the loop, so a monster without types prints [] and the key is
        // still there.
        j["types"] = json::array();
        for (auto t : m->types) j["types"].push_back(static_cast<int>(t));
    } else if (auto* i = dynamic_cast<const course::itemPart*>(&p)) {
        j["types"] = json::array();
        for (auto t : i->types) j["types"].push_back(static_cast<int>(t));
    } else if (auto* c = dynamic_cast<const course::coinColPart*>(&p)) {
        j["count"] = c->count;
        j["cvCount"] = c->cvCount;
        j["hasBigCoin"] = c->hasBigCoin;
        j["simpleSpacing"] = c->simpleSpacing;
        j["cvs"] = json::array();
        for (auto v : c->cvs) j["cvs"].push_back(vec(v));
    }
    return j;
}

// Buckets list only piece ids; the details stand once under "pieces", where the same ids lead back
// to them.
json catalogueJson(const course::catalogue& c) {
    json buckets = json::array();
    for (const auto& b : c.puzzleCollection) {
        json ids = json::array();
        // Only the slots below currentEmptyIndex are filled, so the loop must stop there and not
        // at the end of the array.
        for (int i = 0; i < b.currentEmptyIndex; ++i) ids.push_back(b.pieces[i]->id);
        buckets.push_back(ids);
    }
    json pieces = json::array();
    for (const auto& p : c.pieceStore) {
        json parts = json::array();
        for (int i = 0; i < p->currentLength; ++i) parts.push_back(partJson(p->part(i)));
        // Each inner pair starts with a string, which makes nlohmann build an object here and not
        // an array of arrays.
        pieces.push_back({{"id", p->id},
                          {"name", p->name},
                          {"level", p->level},
                          {"leftPoint", vec(p->leftPoint)},
                          {"rightPoint", vec(p->rightPoint)},
                          {"isStretchable", p->isStretchable},
                          {"length", p->length},
                          {"currentLength", p->currentLength},
                          {"parts", parts}});
    }
    return {{"placeHolderCapacity", c.placeHolderCapacity()}, {"buckets", buckets}, {"pieces", pieces}};
}

// Returns 2 for wrong arguments and 1 for a file that cannot be read or parsed.
int run(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: ball-tool catalogue FILE\n");
        return 2;
    }
    auto text = platform::readFile(args[0]);
    if (!text) {
        std::fprintf(stderr, "%s: cannot be read\n", args[0].c_str());
        return 1;
    }
    // The path goes along with the text as the loader's second argument; when no value comes back,
    // result.error is printed as it is.
    auto result = course::loadCatalogue(*text, args[0]);
    if (!result.value) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return 1;
    }
    // dump without an indent puts the whole catalogue on one line. Errors go to standard error, so
    // the output can be piped straight into a JSON reader.
    std::cout << catalogueJson(*result.value).dump() << '\n';
    return 0;
}

// Building this object at program start is what hands the command's name, help text and run
// function to Register; nothing else here calls run.
balltool::Register reg("catalogue", "FILE  print the level catalogue as JSON", run);

}  // namespace
