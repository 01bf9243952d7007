/*
 * Repairs the caller's vehicle list in three steps that build on one another. Catalogue vehicles
 * without an entry are added first, then one vehicle is made owned if none is both owned and in
 * the catalogue, and last the selection is cut down to a single such vehicle. Each step may assume
 * what the one before it set up. The steps share one Outcome, which collects whether anything
 * changed and the notes for the log.
 */
#include "progress/VehiclesRepair.h"

#include <algorithm>

namespace rw {

namespace {

// Holds references and a view into the caller's arguments, so it must not outlive the Repair call
// that creates it.
class Repairer {
public:
    Repairer(VehiclesPP& list, const std::vector<std::string>& catalogueIds, std::string_view starterId)
        : _entries(list.listVehicle), _catalogueIds(catalogueIds), _starterId(starterId) {}

    // The order matters. Adding entries can move the vector's storage, so it comes before any step
    // that keeps a pointer to an entry, and the selection needs an owned vehicle to choose from.
    VehiclesRepair::Outcome Run() {
        AddMissingCatalogueVehicles();
        EnsureOneOwned();
        EnsureOneSelected();
        // The move leaves _outcome spent, so one Repairer serves one Run.
        return std::move(_outcome);
    }

private:
    bool InCatalogue(std::string_view id) const {
        return _catalogueIds.empty() ||
               std::find(_catalogueIds.begin(), _catalogueIds.end(), id) != _catalogueIds.end();
    }
    bool Drivable(const VehiclesAttr& entry) const { return entry.isBought && InCatalogue(entry.vehicleId); }

    // Gives the first entry when an id occurs twice. The pointer points into the vector and is
    // good only until the next push_back.
    VehiclesAttr* Find(std::string_view id) {
        const auto found = std::find_if(_entries.begin(), _entries.end(),
                                        [id](const VehiclesAttr& entry) { return entry.vehicleId == id; });
        return found == _entries.end() ? nullptr : &*found;
    }

    void AddMissingCatalogueVehicles() {
        for (const std::string& id : _catalogueIds) {
            if (Find(id) == nullptr) {
                _entries.push_back(VehiclesAttr{id});
                _outcome.changed = true;
            }
        }
    }

    // The starter when the catalogue has it, else the catalogue's first vehicle, else the list's first entry.
    VehiclesAttr* Fallback() {
        if (VehiclesAttr* starter = Find(_starterId); starter != nullptr && InCatalogue(_starterId)) {
            return starter;
        }
        // AddMissingCatalogueVehicles has already given this id an entry, so Find does not return
        // null here.
        if (!_catalogueIds.empty()) {
            return Find(_catalogueIds.front());
        }
        return _entries.empty() ? nullptr : &_entries.front();
    }

    void EnsureOneOwned() {
        if (std::any_of(_entries.begin(), _entries.end(), [this](const VehiclesAttr& e) { return Drivable(e); })) {
            return;
        }
        // Null only when both the list and the catalogue are empty; then there is nothing to own
        // and the list stays as it is.
        VehiclesAttr* gift = Fallback();
        if (gift == nullptr) {
            return;
        }
        gift->isBought = true;
        _outcome.changed = true;
        _outcome.notes.push_back("The saved vehicle list owned no vehicle of the catalogue; vehicle \"" +
                                 gift->vehicleId + "\" is owned again.");
    }

    // The choice when the first selected entry cannot be driven: the starter if owned, else the first owned.
    VehiclesAttr* Replacement() {
        if (VehiclesAttr* starter = Find(_starterId); starter != nullptr && Drivable(*starter)) {
            return starter;
        }
        const auto owned =
            std::find_if(_entries.begin(), _entries.end(), [this](const VehiclesAttr& e) { return Drivable(e); });
        return owned == _entries.end() ? nullptr : &*owned;
    }

    void EnsureOneSelected() {
        const auto first =
            std::find_if(_entries.begin(), _entries.end(), [](const VehiclesAttr& e) { return e.isSelected; });
        // An earlier choice is kept if it can be driven. With A and B both selected and A not
        // owned, B is not considered as the second selection; Replacement decides.
        VehiclesAttr* keep = first != _entries.end() && Drivable(*first) ? &*first : Replacement();
        if (keep == nullptr) {
            return;
        }
        if (keep != (first == _entries.end() ? nullptr : &*first)) {
            _outcome.notes.push_back(WhyReselected(first == _entries.end() ? nullptr : &*first) + "; vehicle \"" +
                                     keep->vehicleId + "\" is selected.");
        }
        size_t cleared = 0;
        for (VehiclesAttr& entry : _entries) {
            // Compares addresses, not ids, so a second entry with the same id loses its selection
            // too.
            const bool selected = &entry == keep;
            if (entry.isSelected != selected) {
                // Counts only selections taken away, not the one that may be given to keep.
                cleared += entry.isSelected ? 1 : 0;
                entry.isSelected = selected;
                _outcome.changed = true;
            }
        }
        // Example: A and C are selected and A is drivable, so C is cleared, cleared is 1 and this
        // note is written. When the first selected entry was replaced, cleared is also above 0,
        // but the note above has already told of it.
        if (cleared > 0 && first != _entries.end() && &*first == keep) {
            _outcome.notes.push_back("The saved vehicle list had more than one selected vehicle; vehicle \"" +
                                     keep->vehicleId + "\", the first, stays selected.");
        }
    }

    std::string WhyReselected(const VehiclesAttr* first) const {
        if (first == nullptr) {
            return "The saved vehicle list had no selected vehicle";
        }
        // Tested before ownership, so a vehicle that is both unknown and not owned is reported as
        // unknown.
        if (!InCatalogue(first->vehicleId)) {
            return "The selected vehicle \"" + first->vehicleId + "\" is not in the vehicle catalogue";
        }
        return "The selected vehicle \"" + first->vehicleId + "\" is not owned";
    }

    std::vector<VehiclesAttr>& _entries;
    const std::vector<std::string>& _catalogueIds;
    std::string_view _starterId;
    VehiclesRepair::Outcome _outcome;
};

}  // namespace

VehiclesRepair::Outcome VehiclesRepair::Repair(VehiclesPP& list, const std::vector<std::string>& catalogueIds,
                                               std::string_view starterId) {
    return Repairer(list, catalogueIds, starterId).Run();
}

}  // namespace rw
