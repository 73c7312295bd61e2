#!/bin/sh
# Writes the SQL of a main database as version N of the program created it, with rows in every table.
#   eski_veritabani.sh N            main database of version N (1 to 10)
#   eski_veritabani.sh sistem1      system database of version 1
# Each column carries the version that added it; a table carries the version that created it.
set -eu
surum="$1"

# tablo <letter> <since> <index-or-empty> <column:since>...   (column text uses _ for blanks)
tablo() {
    harf="$1"; tablo_surum="$2"; indeks="$3"; shift 3
    [ "$surum" -ge "$tablo_surum" ] || return 0
    sutunlar=""; adlar=""; degerler1=""; degerler2=""
    for tanim in "$@"; do
        metin="${tanim%:*}"; sutun_surum="${tanim##*:}"
        [ "$surum" -ge "$sutun_surum" ] || continue
        metin=$(printf '%s' "$metin" | tr '_' ' ')
        ad="${metin%% *}"
        sutunlar="${sutunlar:+$sutunlar, }\`$ad\` ${metin#* }"
        adlar="${adlar:+$adlar, }$ad"
        # References name the rows of the same file: a key's exam, a result's paper, an exam's form.
        case "$harf$ad" in
            ac) ref=22 ;; sd) ref=14 ;; me) ref=19 ;; *) ref="" ;;
        esac
        case "$metin" in
            *PRIMARY*) d1="${harf_no}00000001200000042"; d2="${harf_no}00000001300000042" ;;
            *REAL*) d1="1.5"; d2="2.25" ;;
            *BLOB*) d1="x'00ff10'"; d2="NULL" ;;
            *TEXT*) d1="'${harf}${ad} Ğüşİ'"; d2="'  ${harf}${ad} iki  '" ;;
            # Small counts, indexes and dates: values the program itself could have written.
            *) d1="7"; d2="3" ;;
        esac
        [ -z "$ref" ] || { d1="${ref}00000001200000042"; d2="${ref}00000001300000042"; }
        degerler1="${degerler1:+$degerler1, }$d1"; degerler2="${degerler2:+$degerler2, }$d2"
    done
    echo "CREATE TABLE \`$harf\` ($sutunlar);"
    [ -z "$indeks" ] || echo "CREATE INDEX ${harf}_index ON $harf ($indeks);"
    echo "INSERT INTO $harf ($adlar) VALUES ($degerler1);"
    echo "INSERT INTO $harf ($adlar) VALUES ($degerler2);"
}

if [ "$surum" = sistem1 ]; then
    surum=1; harf_no=1
    tablo b 1 "" "a_INTEGER_PRIMARY_KEY:1" "b_INTEGER:1" "c_INTEGER:1" "d_TEXT:1" "e_TEXT:1" "f_TEXT:1" \
        "g_TEXT:1" "h_INTEGER:1" "k_INTEGER:1" "l_INTEGER:1"
    harf_no=2; tablo c 1 "" "a_INTEGER_PRIMARY_KEY:1" "b_INTEGER:1" "c_INTEGER:1" "d_INTEGER:1" "e_INTEGER:1"
    harf_no=3; tablo a 1 "" "a_INTEGER_PRIMARY_KEY:1" "b_INTEGER:1" "c_TEXT:1" "d_INTEGER:1"
    harf_no=4; tablo d 1 "" "a_INTEGER_PRIMARY_KEY:1" "b_INTEGER:1" "c_INTEGER:1" "d_INTEGER:1" "e_TEXT:1"
    echo "PRAGMA user_version = 1;"
    exit 0
fi

I="INTEGER"; N="NOT_NULL"
harf_no=11; tablo a 1 "c" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_${I}_$N:1" "d_${I}_$N:1" "e_${I}_$N:1" \
    "f_${I}_$N:1" "g_${I}_$N:1" "h_${I}_$N:1" "k_REAL_$N:1" "l_${I}_$N:7" "m_${I}_$N:7" "n_TEXT:10"
harf_no=12; tablo b 1 "" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_TEXT_$N:1" "d_$I:6"
harf_no=13; tablo c 1 "" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_TEXT_$N:1" "d_$I:6"
harf_no=14; tablo d 1 "c" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_${I}_$N:1" "d_TEXT_$N:1" "e_TEXT:1" \
    "f_TEXT_$N:1" "g_${I}_$N:1" "h_${I}_DEFAULT_0:3" "k_${I}_DEFAULT_0:7" "l_${I}_DEFAULT_0:9"
harf_no=15; tablo e 1 "" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_TEXT_$N:1" "d_${I}_DEFAULT_0:5"
harf_no=16; tablo y 5 "" "a_INTEGER_PRIMARY_KEY:5" "b_$I:5" "c_TEXT_$N:5"
harf_no=17; tablo f 1 "c" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_${I}_$N:1" "d_TEXT_$N:1" "e_${I}_$N:1" \
    "f_TEXT:1" "g_TEXT:1" "h_TEXT:1" "k_TEXT:1" "l_BLOB:1" "m_TEXT:3" "n_${I}_${N}_DEFAULT_0:3" "o_${I}_DEFAULT_0:9"
harf_no=18; tablo g 1 "" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_TEXT_$N:1"
harf_no=19; tablo h 1 "" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_TEXT_$N:1" "d_${I}_$N:1" "e_${I}_$N:1" \
    "f_${I}_$N:1" "g_${I}_$N:1" "h_${I}_$N:1"
harf_no=20; tablo k 1 "c" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_${I}_$N:1" "d_${I}_$N:1" "e_${I}_$N:1" \
    "f_${I}_$N:1" "g_${I}_$N:1" "h_TEXT_$N:1" "k_TEXT_$N:1" "l_${I}_$N:1" "m_${I}_$N:1" "n_${I}_$N:1" \
    "o_${I}_$N:1" "p_${I}_$N:1" "r_${I}_$N:1" "s_$I:10" "t_$I:10"
harf_no=21; tablo l 1 "c" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_${I}_$N:1" "d_TEXT_$N:1" "e_${I}_$N:1" \
    "f_${I}_$N:1" "g_${I}_$N:1" "h_${I}_$N:1" "k_${I}_${N}_DEFAULT_0:4"
harf_no=22; tablo m 1 "" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_TEXT_$N:1" "d_${I}_$N:1" "e_${I}_$N:1" \
    "f_${I}_$N:1" "g_${I}_$N:1" "h_${I}_$N:1" "k_${I}_$N:1" "l_${I}_$N:1" "m_${I}_DEFAULT_0:3" \
    "n_${I}_DEFAULT_0:3" "o_${I}_DEFAULT_0:3" "p_TEXT:3" "r_${I}_DEFAULT_0:7" "s_${I}_DEFAULT_0:8" "t_TEXT:9"
harf_no=23; tablo n 1 "" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_TEXT_$N:1" "d_${I}_$N:1" "e_${I}_$N:1" \
    "f_${I}_$N:1" "g_${I}_$N:1" "h_${I}_$N:1"
harf_no=24; tablo o 1 "c" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_${I}_$N:1" "d_${I}_$N:1" "e_${I}_$N:1" \
    "f_${I}_$N:1"
harf_no=25; tablo p 1 "c" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_${I}_$N:1" "d_TEXT_$N:1" "e_$I:1" "f_$I:1"
harf_no=26; tablo r 1 "" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_TEXT_$N:1" "d_TEXT_$N:1" "e_$I:6"
# Before version 7 the course results kept the stored answers in a TEXT column.
if [ "$surum" -lt 7 ]; then
    harf_no=27; tablo s 1 "c" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_${I}:1" "d_${I}:1" "e_${I}:1" \
        "f_TEXT:1" "g_${I}:1" "h_${I}:1" "k_${I}:1" "l_REAL:1" "m_REAL:1"
else
    harf_no=27; tablo s 1 "c,d" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_${I}_$N:1" "d_${I}_$N:1" "e_${I}_$N:1" \
        "f_${I}_$N:1" "g_${I}_$N:1" "h_${I}_$N:1" "k_${I}_$N:1" "l_REAL_$N:1" "m_REAL_$N:1"
fi
harf_no=28; tablo z 6 "" "a_INTEGER_PRIMARY_KEY:6" "b_$I:6" "c_$I:6" "d_$I:6"
harf_no=29; tablo u 2 "" "a_INTEGER_PRIMARY_KEY:2" "b_$I:2" "c_TEXT_$N:2" "d_$I:2" "e_TEXT_$N:2"
harf_no=30; tablo t 1 "" "a_INTEGER_PRIMARY_KEY:1" "b_$I:1" "c_${I}_$N:1" "d_REAL_$N:1" "e_REAL_$N:1" \
    "f_REAL_$N:1" "g_REAL_$N:1" "h_REAL_$N:1"
harf_no=31; tablo v 3 "" "a_INTEGER_PRIMARY_KEY:3" "b_$I:3" "c_${I}_DEFAULT_0:3" "d_${I}_DEFAULT_0:3"
echo "PRAGMA user_version = $surum;"
