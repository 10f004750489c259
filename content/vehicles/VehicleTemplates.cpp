/*
 * Loads the car catalogue as JSON text, parses it and gives the resource system one builder per
 * named car, plus one for the caravan. Each car goes through a blueprint first, and that blueprint
 * is what its builder later hands to VehicleTemplate. A load failure leaves the catalogue empty,
 * so the car loop has nothing to do while the caravan is still registered.
 */
#include "content/vehicles/VehicleTemplates.h"

#include "content/vehicles/CaravanTemplate.h"
#include "content/vehicles/VehicleBlueprint.h"
#include "content/vehicles/VehicleTemplate.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/json/JsonRecord.h"

#include <optional>
#include <string>

namespace {

constexpr const char* kCatalogue = "DataJsons/CARDATA";

}  // namespace

void VehicleTemplates::Register() {
    CarData catalogue;
    if (!LoadCatalogue(catalogue)) engine::Log::Error("Vehicle templates: no car template registered");
    Register(catalogue);
}

void VehicleTemplates::Register(const CarData& catalogue) {
    for (const Car& car : catalogue.cars) {
        if (car.carName.empty()) {
            engine::Log::Error("Vehicle templates: a catalogue car has no name; it gets no template");
            continue;
        }
        const VehicleBlueprint blueprint = VehicleBlueprint::ForCar(car);
        // The blueprint is captured by value because the loop's copy is gone by the time the
        // builder runs, and the catalogue may be too.
        engine::Resources::RegisterTemplate("CarPrefabs/" + car.carName, [blueprint](engine::Scene& scene) {
            return VehicleTemplate::Build(scene, blueprint);
        });
    }
    engine::Resources::RegisterTemplate(CaravanTemplate::kPath, CaravanTemplate::Build);
}

bool VehicleTemplates::LoadCatalogue(CarData& catalogue) {
    const std::optional<std::string> text = engine::Resources::LoadText(kCatalogue);
    if (!text) {
        engine::Log::Error(std::string("Text asset ") + kCatalogue + " not found");
        return false;
    }
    // Parsing fills a local first, so a text that fails halfway cannot leave the caller with a
    // partly filled catalogue.
    CarData parsed;
    if (const engine::json::LoadResult result = engine::json::Parse(*text, parsed); !result.ok) {
        engine::Log::Error(std::string(kCatalogue) + " does not parse (" + result.error + ")");
        return false;
    }
    catalogue = std::move(parsed);
    return true;
}
