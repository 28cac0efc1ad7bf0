// The game's saved classes as a second, independent program declares them: same names,
// same public fields in file order. Built into an assembly named RooftopBmxGame so the
// library name in the streams matches the game's.
using System;
using System.Collections.Generic;

[Serializable]
public class PlayerCar {
    public int ID;
    public int UnlockPrice;
    public int UpgradePrice;
    public int UpgradeLevel;
    public float Speed;
    public float Acceleration;
    public float Control;
    public float N2O;
    public bool isLocked;
    public bool isFullyUpgraded;
}

[Serializable]
public class PlayerEnvironment {
    public int ID;
    public int UnlockPrice;
    public bool isLocked;
}

[Serializable]
public class PlayerDataSerializeable {
    public int PlayerGold = 10000;
    public int PlayerCash = 100000;
    public int Rank = 1;
    public int xpoints = 0;
    public List<PlayerCar> CarsList;
    public List<int> StarsList;
    public List<PlayerEnvironment> envioronmentList;
    public int CurrentSelectedVehicle = 1;
    public int CurrentMode = 1;
    public int CurrentEnvironment = 1;
    public int SelectedControl = 0;
    public bool isSoundOn = true;
    public bool isPromoClicked = false;
    public int currentSelectLevel = 1;
    public bool isRateUSDone = false;
    public bool isNotFirstTime = false;
    public int LastUnlockedLevel = 1;
    public float BestTime = 500000f;
}

[Serializable]
public class PromoDataSerializeableScript {
    public int Id;
    public string gameLink;
    public bool isPromoClicked;
}

[Serializable]
public class PromoDataSrialized {
    public List<PromoDataSerializeableScript> PromoListList;
}
