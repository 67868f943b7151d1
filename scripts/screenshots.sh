#!/usr/bin/env bash
# Regenerates the README's screenshots (docs/screenshots/*.png): the real game, driven by
# the headless console into a mid-game state, drawn by the window's renderer, then
# quantised so the pictures stay small. Usage: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
"$root/scripts/deps.sh"
"$root/scripts/deps.sh" --docs
if [ ! -x "$build/zentaro" ]; then
  cmake --preset release -S "$root" >/dev/null
  cmake --build --preset release -j4 >/dev/null
fi
out="$root/docs/screenshots"
mkdir -p "$out"
cd "$out"
rm -f ./*.png
# a player at level 12 with some money, subscribers, gems and equipment
SDL_VIDEODRIVER=offscreen "$build/zentaro" --headless --memory-store --seed 7 --now "2026-06-01 12:00:00" <<'TOUR'
wait 2
click btnLangEn
wait 1.5
click close_Orsin
wait 1.5
set pLevel 11
set pExp 20
set pMoney 48200
set pSubs 3400
set pDiamond 14
set pFood 72
set pHype 64
set pEquip1 3
set pEquip2 1
set tutorMoney 1
set pTask 1
set tutorQuests 1
set tutorMakeVideo 4
call lvlUP
call getReward_lvlup
call lvlUnlock
call updateEquip
call UpdateStats
wait 1.5
call close Orsin
call showShop ShopMoney
screenshot jobs.png
call showShop ShopFood
screenshot food.png
call showShop Equipment
screenshot equipment.png
call showShop CreateVideo
call selectTheme 2
call selectType 1
call selectPartnership 0
screenshot video_creation.png
call closeShops
set selectedTheme 2
set selectedType 1
set selectedPartnership 0
set videoProcess 0
call showVideo
wait 1.5
call close Orsin
screenshot video_result.png
call close panel_resultVideo
call showShop Quests
screenshot tasks.png
call closeShops
call showShop Shop
call updateSectionsShop 1
screenshot wardrobe.png
TOUR
for png in ./*.png; do pngquant --force --skip-if-larger --quality 70-95 --output "$png" -- "$png" || true; done
ls -l "$out"
