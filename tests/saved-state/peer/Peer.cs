// The other side of the save file: the record type as the original game declares it, written and
// read by the platform's own binary formatter. Built as Assembly-CSharp so the library name
// matches. Usage: Peer write DIR | Peer read FILE
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class SavesValuesData {
  public int[] progress_ended_levels;
  public int[] nextWords;
  public List<int>[] indexTakeHintSmall;
  public List<int>[] indexSolvedWords;
  public List<int>[] indexTakeHint;
  public List<int>[] iTHS;
  public List<string>[] falseName;
  public int languageCount;
  public int sizeTiles;
  public bool sound;
  public bool rate;
  public int coins;

  public SavesValuesData() {
    progress_ended_levels = new int[7];
    nextWords = new int[7];
    indexTakeHintSmall = Lists<int>();
    indexSolvedWords = Lists<int>();
    indexTakeHint = Lists<int>();
    iTHS = Lists<int>();
    falseName = Lists<string>();
    languageCount = -1;
    sizeTiles = 0;
    sound = true;
    rate = false;
    coins = 180;
  }

  static List<T>[] Lists<T>() {
    var a = new List<T>[7];
    for (int i = 0; i < 7; i++) a[i] = new List<T>();
    return a;
  }
}

public static class Peer {
  static string Quote(string s) {
    var b = new StringBuilder("\"");
    foreach (char c in s) {
      if (c == '"' || c == '\\') b.Append('\\').Append(c);
      else if (c < 0x20) b.Append("\\u00").Append(((int)c).ToString("x2"));
      else b.Append(c);
    }
    return b.Append('"').ToString();
  }

  static string Slots(int[] a) { return "[" + string.Join(", ", a) + "]"; }

  static string Lists(List<int>[] a) {
    var parts = new List<string>();
    foreach (var l in a) parts.Add("[" + string.Join(", ", l) + "]");
    return "[" + string.Join(", ", parts) + "]";
  }

  static string Texts(List<string>[] a) {
    var parts = new List<string>();
    foreach (var l in a) parts.Add("[" + string.Join(", ", l.ConvertAll(Quote)) + "]");
    return "[" + string.Join(", ", parts) + "]";
  }

  // The same layout as the save tool's dump.
  static string Dump(SavesValuesData d) {
    return "{\n" +
      "  \"progress_ended_levels\": " + Slots(d.progress_ended_levels) + ",\n" +
      "  \"nextWords\": " + Slots(d.nextWords) + ",\n" +
      "  \"indexTakeHintSmall\": " + Lists(d.indexTakeHintSmall) + ",\n" +
      "  \"indexSolvedWords\": " + Lists(d.indexSolvedWords) + ",\n" +
      "  \"indexTakeHint\": " + Lists(d.indexTakeHint) + ",\n" +
      "  \"iTHS\": " + Lists(d.iTHS) + ",\n" +
      "  \"falseName\": " + Texts(d.falseName) + ",\n" +
      "  \"languageCount\": " + d.languageCount + ",\n" +
      "  \"sizeTiles\": " + d.sizeTiles + ",\n" +
      "  \"sound\": " + (d.sound ? "true" : "false") + ",\n" +
      "  \"rate\": " + (d.rate ? "true" : "false") + ",\n" +
      "  \"coins\": " + d.coins + "\n}\n";
  }

  static Dictionary<string, SavesValuesData> States() {
    var states = new Dictionary<string, SavesValuesData>();
    states["fresh"] = new SavesValuesData();

    var played = new SavesValuesData();
    played.languageCount = 2;
    played.sizeTiles = 1;
    played.sound = false;
    played.rate = true;
    played.coins = 4321;
    played.progress_ended_levels = new int[] { 3, 0, 12, 0, 1, 0, 20 };
    played.nextWords = new int[] { 2, 0, 4, 0, 1, 0, 3 };
    played.indexSolvedWords[0].AddRange(new[] { 0, 2, 1 });
    played.indexSolvedWords[2].Add(4);
    played.indexTakeHintSmall[0].AddRange(new[] { 3, 4 });
    played.iTHS[0].AddRange(new[] { 1, 3 });
    played.indexTakeHint[0].AddRange(new[] { 4, 4 });
    played.falseName[0].AddRange(new[] { "at", "e", "ing" });
    played.falseName[2].AddRange(new[] { "ка", "ть", "ор" });
    played.falseName[6].AddRange(new[] { "gli", "zz" });
    states["played"] = played;

    // Lists that grew and shrank: the storage is longer than the count.
    var capacity = new SavesValuesData();
    capacity.indexSolvedWords[1] = new List<int>(16) { 7, 8 };
    capacity.indexTakeHint[3].AddRange(new[] { 1, 2, 3, 4, 5 });
    capacity.indexTakeHint[3].RemoveRange(2, 3);
    capacity.iTHS[4].AddRange(new[] { 9, 9, 9 });
    capacity.iTHS[4].Clear();
    capacity.falseName[5] = new List<string>(10) { "ab", "cd" };
    capacity.falseName[4].AddRange(new[] { "x", "y", "z" });
    capacity.falseName[4].RemoveAt(2);
    states["capacity"] = capacity;

    // Texts: one object written twice, equal texts from distinct objects, accents, Cyrillic,
    // the empty text and escapes.
    var texts = new SavesValuesData();
    string shared = "été";
    texts.falseName[1].AddRange(new[] { shared, shared, new string(new[] { 'é', 't', 'é' }), "" });
    texts.falseName[2].AddRange(new[] { "Привет", "ёж", "", "ЩЪ" });
    texts.falseName[3].AddRange(new[] { "ñ", "ç", "ã", "ü", "ß" });
    texts.falseName[0].AddRange(new[] { "q\"uote", "back\\slash", "tab\t", "ё" });
    texts.languageCount = 1;
    states["texts"] = texts;

    // Long runs of unused slots past the count.
    var nulls = new SavesValuesData();
    nulls.falseName[0] = new List<string>(300) { "a", "b" };
    nulls.falseName[6] = new List<string>(40) { "z" };
    nulls.indexSolvedWords[6] = new List<int>(300) { 1 };
    nulls.coins = 0;
    nulls.languageCount = 6;
    states["nulls"] = nulls;
    return states;
  }

  public static int Main(string[] args) {
    var formatter = new BinaryFormatter();
    var utf8 = new UTF8Encoding(false);
    if (args.Length == 2 && args[0] == "write") {
      Directory.CreateDirectory(args[1]);
      foreach (var state in States()) {
        string path = Path.Combine(args[1], state.Key);
        using (var f = File.Create(path + ".kelmorgame")) formatter.Serialize(f, state.Value);
        File.WriteAllText(path + ".json", Dump(state.Value), utf8);
      }
      return 0;
    }
    if (args.Length == 2 && args[0] == "read") {
      object root;
      using (var f = File.OpenRead(args[1])) root = formatter.Deserialize(f);
      var d = root as SavesValuesData;
      if (d == null) {
        Console.Error.WriteLine("root is not a SavesValuesData");
        return 1;
      }
      var bytes = utf8.GetBytes(Dump(d));
      using (var o = Console.OpenStandardOutput()) o.Write(bytes, 0, bytes.Length);
      return 0;
    }
    Console.Error.WriteLine("usage: Peer write DIR | Peer read FILE");
    return 2;
  }
}
