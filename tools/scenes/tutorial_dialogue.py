"""The tutorial's narration, one tuple a line: speaker, narrator pose,
text. The tutorial state counts the lines read, so the numbered lines below
must stay where they are (the comments give the count at which each one
shows and what the state does there)."""
N, T, Q = "nana", "nana_talk", "nana_quiet"
V = "vorn_talk"
NANA, VORN = "Nana", "Vorn"

LINES = [
    (NANA, T, "Oh, there you are! Welcome to my kitchen, dear."),                               # 0
    (NANA, T, "Before anything else, let me have a proper look at you."),                       # 1
    (NANA, T, "Walk over to me: use W, A, S and D, or the arrow keys."),                         # 2 locks: walk to Nana
    (NANA, T, "There we go. See the crate of vegetables on the back counter?"),                 # 3
    (NANA, T, "Stand right in front of it and press Space to take a vegetable."),               # 4 locks: take one
    (NANA, T, "Lovely. Now put it down on the little table: walk up to it and press Space."),   # 5 locks: put it down
    (NANA, T, "Good. Whatever you set down stays put until you pick it up again."),             # 6
    (NANA, T, "The glow around a crate or a table shows what Space will use."),                 # 7
    (NANA, T, "Now for some real cooking. Keep reading with Enter."),                           # 8
    (NANA, T, "Up in the corner is the task list: every dish we still owe."),                   # 9 arrow
    (NANA, T, "Each task is one ingredient and one way of cooking it."),                        # 10
    (NANA, T, "Serve every task on the plating table and the shift is done."),                  # 11
    (NANA, T, "First dish: sliced vegetables. Carry your vegetable to the chopping board."),    # 12 locks: open it
    (NANA, T, "This is the chopping board. Let me explain before you start."),                  # 13 arrow
    (NANA, T, "Hold Space and the gold bar fills up; let go and it drains."),                   # 14 arrow
    (NANA, T, "The green window wanders along the track on its own."),                          # 15
    (NANA, T, "Keep the end of the gold bar inside the green window to cut."),                  # 16
    (NANA, T, "Fill the progress marker before the time bar runs out."),                        # 17
    (NANA, T, "Off you go: press Space to start chopping!"),                                    # 18 minigame starts
    (NANA, T, "Beautiful slices! Now carry them to the plating table."),                        # 19 after chopping
    (NANA, T, "Served! That task is crossed off the list."),                                    # 20 first dish
    (NANA, T, "Next, fried beef: take beef from its crate to the frying station."),             # 21 locks: open it
    (NANA, T, "The frying pan! A marker slides along the track all by itself."),                # 22 arrow
    (NANA, T, "Press Space while the marker is inside the orange zone."),                       # 23 arrow
    (NANA, T, "Every hit makes the zone smaller and moves it somewhere else."),                 # 24
    (NANA, T, "Three hits and the beef is done."),                                              # 25
    (NANA, T, "Press Space outside the zone and the beef burns to a crisp."),                   # 26
    (NANA, T, "Today I'll forgive a miss or two, so take your time."),                          # 27
    (NANA, T, "Watch the lamps: one lights up for every hit."),                                 # 28
    (NANA, T, "Ready? Press Space to start frying!"),                                           # 29 minigame starts
    (NANA, T, "What a sizzle! Take the beef to the plating table."),                            # 30 after frying
    (NANA, T, "Two down! Last one: boiled noodles. Bring noodles to the pot."),                 # 31 locks: open it
    (NANA, T, "The pot has three heat zones, marked 1, 2 and 3."),                              # 32
    (NANA, T, "These numbers tell you which heat the noodles need next."),                      # 33 arrow
    (NANA, T, "The count of heats still to hit is written here."),                              # 34 arrow
    (NANA, T, "The marker bounces along the track; press Space inside the right zone."),        # 35 arrow
    (NANA, T, "After each hit the zones jump to new places, so watch closely."),                # 36
    (NANA, T, "Hit every heat in order before the time runs out."),                             # 37
    (NANA, T, "Let's boil! Press Space to start."),                                             # 38 minigame starts
    (NANA, T, "Smells wonderful. Plate it, dear."),                                             # 39 after boiling
    (NANA, T, "Three dishes, all served! You're a natural."),                                   # 40 third dish
    (NANA, T, "But sometimes a dish goes wrong, and that's no disaster."),                      # 41
    (NANA, T, "A ruined dish is trash: it only fits in the trash bin."),                        # 42
    (NANA, T, "Here, hold this burnt mess and drop it in the bin with Space."),                 # 43 trash handed over
    (NANA, T, "Into the bin it goes. Mind you, the critic notices waste."),                     # 44 after the bin
    (NANA, T, "That's what the qel meter shows: how restless the critic is."),                  # 45
    (NANA, T, "It rises by itself while you work, and faster when you waste food."),            # 46 arrow
    (NANA, T, "Every dish you serve calms the critic down a little."),                          # 47
    (NANA, T, "If the meter fills up, the critic storms out and the shift is lost."),           # 48
    (NANA, T, "So keep cooking, keep serving, and never dawdle."),                              # 49
    (NANA, T, "Now, one more thing about this old kitchen..."),                                 # 50
    (NANA, T, "Wait. Do you hear that buzzing?"),                                               # 51 glitch starts
    (VORN, V, "BZZT. GLITCH DETECTED. KITCHEN SYSTEMS UNSTABLE."),                              # 52
    (NANA, T, "That's Vorn, the kitchen's robot. He glitches when left alone."),                # 53
    (NANA, T, "See the glitch level up there? It creeps up over time."),                        # 54 arrow
    (NANA, T, "The higher it gets, the more the whole kitchen shakes and flickers."),           # 55 arrow
    (NANA, T, "If it ever goes past five, Vorn breaks down and the shift is over."),            # 56
    (NANA, T, "This is the button that fixes him."),                                            # 57 arrow
    (NANA, T, "Fixing only works while there is a glitch to fix."),                             # 58
    (NANA, T, "You type a few keys, quickly and in the right order."),                          # 59
    (NANA, T, "A failed fix makes the glitch worse and locks the button for a bit."),           # 60
    (NANA, T, "Don't worry, you can't fail in here."),                                          # 61
    (NANA, T, "Go on: click the FIX button."),                                                  # 62 locks: open the fix
    (NANA, T, "Tiles with letters and digits appear on the panel."),                            # 63 fix opened
    (NANA, T, "The clock here counts down the time you have."),                                 # 64 arrow
    (NANA, T, "Type the keys from left to right, one tile after the other."),                   # 65
    (NANA, T, "A tile vanishes when you type its key."),                                        # 66
    (NANA, T, "In a real shift a wrong key loses the whole attempt."),                          # 67
    (NANA, T, "And when the clock runs out, the attempt is lost too."),                         # 68
    (NANA, T, "The next tile to type glows, just for today."),                                  # 69
    (NANA, T, "The more glitched Vorn is, the more tiles and the less time."),                  # 70
    (NANA, T, "Ready? The tiles show up as soon as I stop talking."),                            # 71
    (NANA, T, "Type the keys on the tiles, left to right."),                                    # 72 locks: type them
    (NANA, T, "Phew! Vorn is back to his old self."),                                           # 73 after the fix
    (VORN, V, "BZZT. BZZT. CRITICAL GLITCH. LEVEL FIVE."),                                      # 74 a big glitch
    (NANA, T, "Oh dear, a big one. Past level three a fix only brings him back to two."),       # 75
    (NANA, T, "Click FIX again, quickly!"),                                                     # 76 locks: open the fix
    (NANA, T, "Same as before: type the tiles from left to right."),                            # 77 fix opened
    (NANA, T, "Well done. He's down to level two, as good as it gets now."),                    # 78 after the fix
    (NANA, T, "Remember: cook, serve, bin the failures and keep Vorn calm."),                   # 79
    (NANA, T, "Press Escape during a shift if you need a breather."),                           # 80
    (NANA, T, "That's all I can teach you. The customers are waiting!"),                        # 81
]

assert len(LINES) >= 80
