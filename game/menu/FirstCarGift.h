#pragma once

class DataManager;

// The free car of the first start. Stands where the garage's own purchase (PurchaseCar of the
// car-purchase controller) will be called once the garage is built: class E opens, the car is
// bought for nothing, its tank is filled and its performance values are stored.
class FirstCarGift {
public:
    static void Give(DataManager& data, int index);
};
