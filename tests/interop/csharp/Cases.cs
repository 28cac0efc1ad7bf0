// Files with values a writer of our own would rarely produce, to check that the game's
// reader takes whatever this formatter writes.
using System;
using System.Collections.Generic;
using System.IO;

public static class Cases {
    public static void WriteAll(string dir) {
        Save(dir, "save_extremes", Extremes());
        Save(dir, "save_no_lists", NoLists());
        Save(dir, "save_empty_lists", EmptyLists());
        Save(dir, "save_sized_lists", SizedLists());
        Promo(dir, "promo_mixed", MixedPromotions());
        Promo(dir, "promo_no_list", new PromoDataSrialized());
        Promo(dir, "promo_long", LongPromotions());
    }

    static void Save(string dir, string name, PlayerDataSerializeable record) {
        Program.Write(Path.Combine(dir, name + ".bin"), record);
        Console.Write("case save " + name + ".bin\n" + Describe.Save(record) + "end\n");
    }

    static void Promo(string dir, string name, PromoDataSrialized list) {
        Program.Write(Path.Combine(dir, name + ".bin"), list);
        Console.Write("case promo " + name + ".bin\n" + Describe.Promo(list) + "end\n");
    }

    static float Bits(uint bits) { return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0); }

    // Odd floats: quiet NaN with a payload, negative NaN, -0, the smallest and largest
    // denormals, the infinities and the largest finite value.
    static readonly float[] OddFloats = {
        Bits(0x7fc00001), Bits(0xffc00000), -0.0f, Bits(0x00000001), Bits(0x007fffff),
        float.PositiveInfinity, float.NegativeInfinity, float.MaxValue, -float.MaxValue, 0.1f,
    };

    // 40 vehicles appended, 7 removed: capacity 64, 33 in use, counter 47, so the array
    // ends in a run of 31 nulls and the counter differs from the count.
    static PlayerDataSerializeable Extremes() {
        var r = new PlayerDataSerializeable {
            PlayerGold = int.MinValue, PlayerCash = int.MaxValue, Rank = -1, xpoints = -2147483647,
            CurrentSelectedVehicle = 0, CurrentMode = int.MaxValue, CurrentEnvironment = -3,
            SelectedControl = 2, isSoundOn = false, isPromoClicked = true, currentSelectLevel = 99,
            isRateUSDone = true, isNotFirstTime = true, LastUnlockedLevel = int.MinValue,
            BestTime = float.NaN,
        };
        r.CarsList = new List<PlayerCar>();
        for (int i = 0; i < 40; ++i) {
            r.CarsList.Add(new PlayerCar {
                ID = i + 1, UnlockPrice = i % 2 == 0 ? int.MaxValue - i : int.MinValue + i,
                UpgradePrice = -i, UpgradeLevel = i * 1000,
                Speed = OddFloats[i % OddFloats.Length], Acceleration = OddFloats[(i + 3) % OddFloats.Length],
                Control = OddFloats[(i + 5) % OddFloats.Length], N2O = OddFloats[(i + 7) % OddFloats.Length],
                isLocked = i % 3 == 0, isFullyUpgraded = i % 4 == 1,
            });
        }
        for (int i = 0; i < 7; ++i) {
            r.CarsList.RemoveAt(i * 3);
        }
        // Removing from a list of numbers leaves the old values in the unused slots.
        r.StarsList = new List<int>();
        for (int i = 0; i < 40; ++i) {
            r.StarsList.Add(i % 4 == 0 ? -i : i);
        }
        r.StarsList.RemoveRange(10, 7);
        r.envioronmentList = null;
        return r;
    }

    static PlayerDataSerializeable NoLists() {
        return new PlayerDataSerializeable { PlayerGold = 0, PlayerCash = -1, BestTime = -0.0f };
    }

    // Empty lists share the runtime's one empty array per element type, so the second
    // list of a type refers back to an array written earlier.
    static PlayerDataSerializeable EmptyLists() {
        var r = new PlayerDataSerializeable { BestTime = Bits(0x00000001) };
        r.CarsList = new List<PlayerCar>();
        r.StarsList = new List<int>();
        r.envioronmentList = new List<PlayerEnvironment>();
        return r;
    }

    // Capacities that no sequence of appends gives, and one entry replaced.
    static PlayerDataSerializeable SizedLists() {
        var r = new PlayerDataSerializeable { BestTime = float.PositiveInfinity };
        r.CarsList = new List<PlayerCar>(3);
        for (int i = 0; i < 3; ++i) {
            r.CarsList.Add(new PlayerCar { ID = i + 1, Speed = i, isLocked = true });
        }
        r.CarsList[1] = new PlayerCar { ID = 7, Speed = 1e-40f };
        r.StarsList = new List<int>(15);
        for (int i = 0; i < 15; ++i) {
            r.StarsList.Add(3);
        }
        r.envioronmentList = new List<PlayerEnvironment>(1);
        r.envioronmentList.Add(new PlayerEnvironment { ID = 1, UnlockPrice = 0 });
        r.envioronmentList.Add(new PlayerEnvironment { ID = 2, UnlockPrice = 5000, isLocked = true });
        r.envioronmentList.Add(new PlayerEnvironment { ID = 3, UnlockPrice = 15000, isLocked = true });
        return r;
    }

    // An absent link, an empty one, texts that need escaping and several bytes per
    // character, and one text object shared by two promotions (written once, then
    // referred to).
    static PromoDataSrialized MixedPromotions() {
        string shared = "https://rooftopbmx.example/games/" + "shared";
        var list = new List<PromoDataSerializeableScript> {
            new PromoDataSerializeableScript { Id = 1, gameLink = shared },
            new PromoDataSerializeableScript { Id = 2, gameLink = null, isPromoClicked = true },
            new PromoDataSerializeableScript { Id = 3, gameLink = "" },
            new PromoDataSerializeableScript { Id = -4, gameLink = "https://r\u00e9gion.example/\u00fc?q=\"x\"\\\n\u65e5\u672c\U0001F6B2" },
            new PromoDataSerializeableScript { Id = 1, gameLink = shared, isPromoClicked = true },
        };
        return new PromoDataSrialized { PromoListList = list };
    }

    // 600 appended and 300 removed: capacity 1024, so more than 255 trailing nulls.
    static PromoDataSrialized LongPromotions() {
        var list = new List<PromoDataSerializeableScript>();
        for (int i = 0; i < 600; ++i) {
            list.Add(new PromoDataSerializeableScript { Id = i + 1, gameLink = "https://rooftopbmx.example/" + i, isPromoClicked = i % 2 == 0 });
        }
        list.RemoveRange(100, 300);
        return new PromoDataSrialized { PromoListList = list };
    }
}
