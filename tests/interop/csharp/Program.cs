// The interop harness: an independent reader and writer of the game's save and promotion
// files, built on this runtime's own binary formatter.
//
//   reencode save|promo IN OUT   read IN and write the same object graph to OUT
//   replace-star IN I V OUT      read the save record in IN, replace star entry I with V
//                                through the list's indexer, and write it to OUT
//   write-cases DIR              write varied files into DIR and print, for each, the values
//                                a reader must find (the line format of Describe below)
//   time FILE N                  read the save record in FILE, then time N rounds of
//                                writing and reading it; prints "roundtrip_us <value>"
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class Program {
    public static int Main(string[] args) {
        try {
            if (args.Length == 4 && args[0] == "reencode") {
                Write(args[3], Read(args[2]));
                return 0;
            }
            if (args.Length == 5 && args[0] == "replace-star") {
                var record = (PlayerDataSerializeable)Read(args[1]);
                record.StarsList[int.Parse(args[2])] = int.Parse(args[3]);
                Write(args[4], record);
                return 0;
            }
            if (args.Length == 2 && args[0] == "write-cases") {
                Cases.WriteAll(args[1]);
                return 0;
            }
            if (args.Length == 3 && args[0] == "time") {
                Time(args[1], int.Parse(args[2]));
                return 0;
            }
            Console.Error.WriteLine("usage: reencode save|promo IN OUT | replace-star IN I V OUT | write-cases DIR | time FILE N");
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine(e.ToString());
            return 1;
        }
    }

    public static object Read(string path) {
        using (var stream = File.OpenRead(path)) {
            return new BinaryFormatter().Deserialize(stream);
        }
    }

    public static void Write(string path, object graph) {
        using (var stream = File.Create(path)) {
            new BinaryFormatter().Serialize(stream, graph);
        }
    }

    static void Time(string path, int rounds) {
        var record = (PlayerDataSerializeable)Read(path);
        var formatter = new BinaryFormatter();
        var buffer = new MemoryStream();
        Action round = () => {
            buffer.SetLength(0);
            formatter.Serialize(buffer, record);
            buffer.Position = 0;
            record = (PlayerDataSerializeable)formatter.Deserialize(buffer);
        };
        for (int i = 0; i < Math.Max(50, rounds / 10); ++i) {
            round(); // let the JIT and the formatter's type caches settle
        }
        // The best of five batches, as the native side measures itself: the least
        // disturbed figure of each side is the one compared.
        int batch = Math.Max(1, rounds / 5);
        double micros = double.MaxValue;
        for (int b = 0; b < 5; ++b) {
            var clock = Stopwatch.StartNew();
            for (int i = 0; i < batch; ++i) {
                round();
            }
            clock.Stop();
            micros = Math.Min(micros, clock.Elapsed.TotalMilliseconds * 1000.0 / batch);
        }
        Console.WriteLine("roundtrip_us " + micros.ToString("R", System.Globalization.CultureInfo.InvariantCulture));
    }
}

// The values a reader must find, one member per line; floats as their bit patterns, texts
// as UTF-8 bytes in hex, so nothing depends on how either side prints numbers.
public static class Describe {
    public static string Save(PlayerDataSerializeable r) {
        var s = new StringBuilder();
        Line(s, "PlayerGold", I(r.PlayerGold));
        Line(s, "PlayerCash", I(r.PlayerCash));
        Line(s, "Rank", I(r.Rank));
        Line(s, "xpoints", I(r.xpoints));
        List(s, "CarsList", r.CarsList, c => I(c.ID) + " " + I(c.UnlockPrice) + " " + I(c.UpgradePrice) + " " +
            I(c.UpgradeLevel) + " " + F(c.Speed) + " " + F(c.Acceleration) + " " + F(c.Control) + " " +
            F(c.N2O) + " " + B(c.isLocked) + " " + B(c.isFullyUpgraded));
        List(s, "StarsList", r.StarsList, I);
        List(s, "envioronmentList", r.envioronmentList, e => I(e.ID) + " " + I(e.UnlockPrice) + " " + B(e.isLocked));
        Line(s, "CurrentSelectedVehicle", I(r.CurrentSelectedVehicle));
        Line(s, "CurrentMode", I(r.CurrentMode));
        Line(s, "CurrentEnvironment", I(r.CurrentEnvironment));
        Line(s, "SelectedControl", I(r.SelectedControl));
        Line(s, "isSoundOn", B(r.isSoundOn));
        Line(s, "isPromoClicked", B(r.isPromoClicked));
        Line(s, "currentSelectLevel", I(r.currentSelectLevel));
        Line(s, "isRateUSDone", B(r.isRateUSDone));
        Line(s, "isNotFirstTime", B(r.isNotFirstTime));
        Line(s, "LastUnlockedLevel", I(r.LastUnlockedLevel));
        Line(s, "BestTime", F(r.BestTime));
        return s.ToString();
    }

    public static string Promo(PromoDataSrialized p) {
        var s = new StringBuilder();
        List(s, "PromoListList", p.PromoListList, e => I(e.Id) + " " + T(e.gameLink) + " " + B(e.isPromoClicked));
        return s.ToString();
    }

    static void Line(StringBuilder s, string name, string value) {
        s.Append(name).Append(' ').Append(value).Append('\n');
    }

    static void List<T>(StringBuilder s, string name, List<T> list, Func<T, string> entry) {
        if (list == null) {
            Line(s, name, "null");
            return;
        }
        var version = (int)typeof(List<T>).GetField("_version", BindingFlags.NonPublic | BindingFlags.Instance).GetValue(list);
        Line(s, name, "capacity " + I(list.Capacity) + " version " + I(version) + " size " + I(list.Count));
        for (int i = 0; i < list.Count; ++i) {
            Line(s, name + "[" + i + "]", entry(list[i]));
        }
    }

    static string I(int v) { return v.ToString(System.Globalization.CultureInfo.InvariantCulture); }
    static string B(bool v) { return v ? "1" : "0"; }
    static string F(float v) { return "0x" + BitConverter.ToInt32(BitConverter.GetBytes(v), 0).ToString("x8"); }
    static string T(string v) {
        if (v == null) {
            return "null";
        }
        return "s:" + BitConverter.ToString(Encoding.UTF8.GetBytes(v)).Replace("-", "").ToLowerInvariant();
    }
}
