/*
 * Converts the weapon numbers of one evolve stage between a content node and floats. The
 * constructor and ToJsonNode use the same short keys, so a key changed in one must change in the
 * other or the value is lost on a round trip.
 */
#include "data/content/ShipBaseDamage.h"

#include <nlohmann/json.hpp>

ShipBaseDamage::ShipBaseDamage(const ContentNode& node)
    : cannonBaseDamage(ContentJson::Float(node, "cbd")), turretBaseDamage(ContentJson::Float(node, "tbd")),
      subTurretBaseDamage(ContentJson::Float(node, "stbd")),
      cannonAttackSpeed(ContentJson::Float(node, "cas")), turretAttackSpeed(ContentJson::Float(node, "tas")),
      subTurretAttackSpeed(ContentJson::Float(node, "stas")) {}

ContentNode ShipBaseDamage::ToJsonNode() const {
    ContentNode node = ContentNode::object();
    node["cbd"] = ContentJson::Real(cannonBaseDamage);
    node["tbd"] = ContentJson::Real(turretBaseDamage);
    node["stbd"] = ContentJson::Real(subTurretBaseDamage);
    node["cas"] = ContentJson::Real(cannonAttackSpeed);
    node["tas"] = ContentJson::Real(turretAttackSpeed);
    node["stas"] = ContentJson::Real(subTurretAttackSpeed);
    return node;
}
