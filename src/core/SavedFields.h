#pragma once
// The saved game: one line a field, in the order of the record's JSON text (the record
// `Vesk::Save`, under "SV"). The record is declared from this list, and the save, the
// restore with its checks and the console's `field` all walk it (core/Save.cpp).
//
//   NUMBER(name, record default, check)  a value of the controller of that name (a field
//                                        of Vesk or a class-wide value): an integer, or a
//                                        named state stored as its integer
//   CARRIED(name)                        no rule reads it any more: kept in the record as
//                                        it was read and written back unchanged
//   TEXT(name, check)                    the language code
//
// The check is what a restored value must pass (saved data is untrusted); the checks are
// defined beside the restore.
#define ZENTARO_SAVED_FIELDS(NUMBER, CARRIED, TEXT) \
  NUMBER(pMoney, 0, anyValue)                       \
  NUMBER(pSubs, 0, anyValue)                        \
  NUMBER(pFood, 100, anyValue)                      \
  NUMBER(pHype, 100, anyValue)                      \
  NUMBER(pLevel, 0, anyValue)                       \
  NUMBER(pExp, 0, anyValue)                         \
  CARRIED(pYoutube)                                 \
  CARRIED(pInsta)                                   \
  CARRIED(tutorialRep)                              \
  CARRIED(tutorialStart)                            \
  NUMBER(house1, 0, anyValue)                       \
  NUMBER(house2, 0, anyValue)                       \
  NUMBER(house3, 0, anyValue)                       \
  NUMBER(tutorStart, 0, anyValue)                   \
  NUMBER(tutorFood, 0, anyValue)                    \
  NUMBER(tutorHype, 0, anyValue)                    \
  NUMBER(tutorLvlUp, 0, anyValue)                   \
  NUMBER(tutorQuests, 0, anyValue)                  \
  NUMBER(tutorMoney, 0, anyValue)                   \
  NUMBER(tutorSuit, 0, anyValue)                    \
  NUMBER(tutorEquip, 0, anyValue)                   \
  CARRIED(tutorEvent)                               \
  NUMBER(tutorMakeVideo, 0, anyValue)               \
  NUMBER(pTask, 0, anyValue)                        \
  NUMBER(pTaskProgress, 0, anyValue)                \
  NUMBER(pTaskTarget, 0, anyValue)                  \
  NUMBER(pTaskVK, 0, anyValue)                      \
  NUMBER(pEquip1, 0, upgradeCount)                  \
  NUMBER(pEquip2, 0, upgradeCount)                  \
  NUMBER(pEquip3, 0, upgradeCount)                  \
  NUMBER(pEquip4, 0, upgradeCount)                  \
  NUMBER(pEquip5, 0, upgradeCount)                  \
  TEXT(sel, knownLanguage)                          \
  NUMBER(pDiamond, 0, anyValue)                     \
  CARRIED(pCompensation)                            \
  NUMBER(pTaskDaily, 0, anyValue)                   \
  NUMBER(pTaskDailyAvailable, 0, anyValue)          \
  NUMBER(pTaskDailyProgress, 0, anyValue)           \
  NUMBER(timer_TaskDaily, 0, anyValue)              \
  NUMBER(videoTimer, 0, anyValue)                   \
  NUMBER(videoProcess, 0, anyValue)                 \
  NUMBER(selectedTheme, 0, themeRow)                \
  NUMBER(selectedType, 0, typeRow)                  \
  NUMBER(selectedPartnership, 0, partnershipRow)    \
  NUMBER(selectedBody, 0, bodyRow)                  \
  NUMBER(selectedPants, 0, pantsRow)                \
  NUMBER(selectedBoots, 0, bootsRow)                \
  NUMBER(selectedRoom, 0, roomRow)                  \
  NUMBER(mute, 0, musicChoice)                      \
  NUMBER(counterPhoto, 0, anyValue)                 \
  NUMBER(gift_ny20, 0, anyValue)
