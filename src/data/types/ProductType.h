#pragma once

// How a product of the catalogue is bought.
enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
